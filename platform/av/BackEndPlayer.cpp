/*
 * Fronts a QMediaPlayer that lives on its own thread. Commands are posted in order to a
 * BackEndPlayerWorker, whose reports come back as signals tagged with a source number. Each new
 * source increments m_source, and follow drops any report tagged with an older number. Commands
 * that change state or position are each followed by a settle and counted in m_unsettled. Until
 * that count returns to zero, reported state and position are ignored, and the values that play,
 * pause and setPosition assume at once stand instead.
 */
#include "platform/av/BackEndPlayer.h"

#include "platform/av/BackEndPlayerWorker.h"

#include <QAudioDevice>
#include <QIODevice>
#include <QMediaDevices>
#include <utility>

using namespace Qt::StringLiterals;

namespace platform {

template <typename... Args>
void BackEndPlayer::post(void (BackEndPlayerWorker::*command)(Args...), std::decay_t<Args>... args)
{
    // The lambda captures the worker pointer and copies of the arguments, so the caller's values
    // may change before the thread runs the command.
    m_thread->post([worker = m_worker, command, args...] { (worker->*command)(args...); });
}

template <typename... Args>
void BackEndPlayer::postUnsettling(void (BackEndPlayerWorker::*command)(Args...), std::decay_t<Args>... args)
{
    post(command, args...);
    // The settle runs after the command on the same thread, so its report carries the state that
    // command left the player in.
    post(&BackEndPlayerWorker::settle);
    ++m_unsettled;
}

template <typename... Args>
void BackEndPlayer::follow(void (BackEndPlayerWorker::*report)(quint64, Args...),
                           std::function<void(std::decay_t<Args>...)> apply)
{
    // The source is compared with m_source when the report is delivered here, so reports queued
    // before a newer setSource are dropped.
    connect(m_worker, report, this, [this, apply = std::move(apply)](quint64 source, Args... args) {
        if (source == m_source)
            apply(args...);
    });
}

BackEndPlayer::BackEndPlayer(bool audible, QObject *parent)
    : QObject(parent)
    , m_thread(PlayerThreads::start(u"MediaPlayer"_s))
{
    // The back end's shared parts (its integration, the device list) belong to the thread that
    // first asks for them, which must be the main thread, not a player's.
    QMediaDevices::audioOutputs();
    m_worker = m_thread->adopt(new BackEndPlayerWorker(audible));

    follow(&BackEndPlayerWorker::mediaStatusChanged, [this](QMediaPlayer::MediaStatus status) { noteStatus(status); });
    follow(&BackEndPlayerWorker::playbackStateChanged, [this](QMediaPlayer::PlaybackState state) {
        if (m_unsettled == 0)
            notePlaybackState(state);
    });
    // Counted whatever its source: a command given before a new source still settles.
    connect(m_worker, &BackEndPlayerWorker::settled, this, [this](quint64 source, QMediaPlayer::PlaybackState state) {
        // For example, play and then pause make m_unsettled 2. The first settle brings it to 1 and
        // is ignored; the second brings it to 0 and applies the worker's state, if its source is
        // still current.
        if (--m_unsettled == 0 && source == m_source)
            notePlaybackState(state);
    });
    follow(&BackEndPlayerWorker::playbackRateChanged, [this](qreal rate) {
        // exchange stores the new rate and returns the old one, so the signal fires only on a
        // change.
        if (rate == std::exchange(m_rate, rate))
            return;
        Q_EMIT playbackRateChanged(rate);
    });
    follow(&BackEndPlayerWorker::positionChanged, [this](qint64 positionMs) {
        if (m_unsettled == 0)
            notePosition(positionMs);
    });
    follow(&BackEndPlayerWorker::durationChanged, [this](qint64 durationMs) { noteDuration(durationMs); });
    follow(&BackEndPlayerWorker::errorOccurred, [this](QMediaPlayer::Error error, const QString &message) {
        m_errorString = message;
        Q_EMIT errorOccurred(error, message);
    });
    // Each frameShown prompts one read of the latest frame, and that read re-arms the worker's
    // next announcement.
    connect(m_worker, &BackEndPlayerWorker::frameShown, this, [this] { Q_EMIT frameShown(m_worker->latestFrame()); });
    // build is posted before any other command, so the worker's player exists before the commands
    // that follow it run.
    post(&BackEndPlayerWorker::build);
}

void BackEndPlayer::setSource(const QUrl &source)
{
    startSource(source, nullptr);
}

void BackEndPlayer::setSourceDevice(std::shared_ptr<QIODevice> device, const QUrl &url)
{
    startSource(url, device);
}

void BackEndPlayer::startSource(const QUrl &url, const std::shared_ptr<QIODevice> &device)
{
    // The number is incremented before posting, so reports for the previous source are dropped
    // from this point on.
    post(&BackEndPlayerWorker::setSource, ++m_source, url, device);
    m_errorString.clear();
    notePlaybackState(QMediaPlayer::StoppedState);
    notePosition(0);
    noteDuration(0);
    // An empty URL with no device means there is no medium; anything else starts as loading.
    noteStatus(url.isEmpty() && !device ? QMediaPlayer::NoMedia : QMediaPlayer::LoadingMedia);
}

bool BackEndPlayer::hasPlayableSource() const
{
    // An error text makes the source unplayable even while the status still says loading.
    return m_status != QMediaPlayer::NoMedia && m_status != QMediaPlayer::InvalidMedia && m_errorString.isEmpty();
}

void BackEndPlayer::play()
{
    postUnsettling(&BackEndPlayerWorker::play);
    // The command is posted even without a playable source, but then no playing state is assumed;
    // the settle later reports the state the worker actually has.
    if (hasPlayableSource())
        notePlaybackState(QMediaPlayer::PlayingState);
}

void BackEndPlayer::pause()
{
    postUnsettling(&BackEndPlayerWorker::pause);
    if (hasPlayableSource())
        notePlaybackState(QMediaPlayer::PausedState);
}

void BackEndPlayer::setPosition(qint64 positionMs)
{
    // The position is clamped to 0..duration when the duration is known: -500 becomes 0, and 90000
    // becomes 60000 on a 60000 duration. With a duration of 0, only the lower bound applies.
    positionMs = qMax<qint64>(positionMs, 0);
    if (m_duration > 0)
        positionMs = qMin(positionMs, m_duration);
    postUnsettling(&BackEndPlayerWorker::setPosition, positionMs);
    // With no medium, the requested position is not assumed.
    if (m_status != QMediaPlayer::NoMedia)
        notePosition(positionMs);
}

void BackEndPlayer::setVolume(float volume)
{
    // Volume does not change the playback state or position, so it is posted without a settle.
    post(&BackEndPlayerWorker::setVolume, volume);
}

void BackEndPlayer::setShowsFrames(bool shows)
{
    post(&BackEndPlayerWorker::setShowsFrames, shows);
}

void BackEndPlayer::noteStatus(QMediaPlayer::MediaStatus status)
{
    // Each note method emits its signal only when the value actually changes.
    if (status != std::exchange(m_status, status))
        Q_EMIT mediaStatusChanged(status);
}

void BackEndPlayer::notePlaybackState(QMediaPlayer::PlaybackState state)
{
    if (state != std::exchange(m_playbackState, state))
        Q_EMIT playbackStateChanged(state);
}

void BackEndPlayer::notePosition(qint64 positionMs)
{
    if (positionMs != std::exchange(m_position, positionMs))
        Q_EMIT positionChanged(positionMs);
}

void BackEndPlayer::noteDuration(qint64 durationMs)
{
    if (durationMs != std::exchange(m_duration, durationMs))
        Q_EMIT durationChanged(durationMs);
}

} // namespace platform
