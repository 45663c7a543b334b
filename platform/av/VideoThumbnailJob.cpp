/*
 * Makes one still by opening the leased relay address in a frame-showing player, seeking once to
 * the frame position after the media loads, and taking the first valid frame at or past the
 * target. Success, error, end of media, invalid media and the give-up timer all end in finish,
 * which answers once and deletes the job. A file-wide count of unanswered jobs rises on creation
 * and falls in finish, or in the destructor when the context deletes the job first.
 */
#include "platform/av/VideoThumbnailJob.h"

#include "platform/av/BackEndPlayer.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Queues.h"

#include <QVideoFrame>

namespace platform {
namespace {

// A stream that never yields a frame must still get its answer.
constexpr int giveUpAfterMs = 30000;
// Frames shown before the seek has landed are skipped; this much before the target still counts.
constexpr qint64 seekToleranceMs = 200;

// Jobs live on the main thread only.
int unansweredJobs = 0;

} // namespace

int VideoThumbnailJob::unanswered()
{
    return unansweredJobs;
}

VideoThumbnailJob::VideoThumbnailJob(const QUrl &url, QObject *context, VideoThumbnailer::Completion completion)
    : QObject(context)
    , m_completion(std::move(completion))
    , m_lease(MediaRelay::lease(url))
    , m_player(new BackEndPlayer(false, this))
{
    ++unansweredJobs;
    m_player->setShowsFrames(true);
    connect(m_player, &BackEndPlayer::mediaStatusChanged, this, &VideoThumbnailJob::mediaStatusChanged);
    connect(m_player, &BackEndPlayer::errorOccurred, this,
            [this](QMediaPlayer::Error, const QString &message) { finish({}, message); });
    connect(m_player, &BackEndPlayer::frameShown, this, &VideoThumbnailJob::frameChanged);
    m_giveUp.setSingleShot(true);
    connect(&m_giveUp, &QTimer::timeout, this,
            [this]() { finish({}, QStringLiteral("The video gave no frame in time.")); });
    m_giveUp.start(giveUpAfterMs);
    m_player->setSource(m_lease->address());
}

VideoThumbnailJob::~VideoThumbnailJob()
{
    // Gone with its context: nobody waits for the still any more.
    if (!m_finished)
        --unansweredJobs;
}

void VideoThumbnailJob::mediaStatusChanged()
{
    switch (m_player->mediaStatus()) {
    case QMediaPlayer::LoadedMedia:
        // Seeks only once, so a later LoadedMedia neither seeks again nor moves the target.
        if (!m_seeked) {
            m_seeked = true;
            // For a 1500 ms video the position is min(2000, 1499) = 1499 and the target 1299000
            // us. With a zero or unknown duration the position is 0 and the target -200000 us, so
            // any frame counts.
            const qint64 positionMs = std::min(VideoThumbnailer::framePositionMs,
                                               std::max<qint64>(0, m_player->duration() - 1));
            m_targetUs = (positionMs - seekToleranceMs) * 1000;
            m_player->setPosition(positionMs);
            m_player->play();
        }
        break;
    case QMediaPlayer::InvalidMedia:
        finish({}, m_player->errorString());
        break;
    case QMediaPlayer::EndOfMedia:
        finish({}, QStringLiteral("The video ended before a frame was shown."));
        break;
    default:
        break;
    }
}

void VideoThumbnailJob::frameChanged(const QVideoFrame &frame)
{
    // A frame with a negative, unknown start time is taken rather than skipped.
    if (!m_seeked || !frame.isValid() || (frame.startTime() >= 0 && frame.startTime() < m_targetUs))
        return;
    const QImage image = frame.toImage();
    if (!image.isNull())
        finish(image);
}

void VideoThumbnailJob::finish(const QImage &image, const QString &failure)
{
    // Signals that arrive after the answer, such as an error after a frame, end here.
    if (m_finished)
        return;
    m_finished = true;
    --unansweredJobs;
    m_giveUp.stop();
    if (!failure.isEmpty())
        log(failure);
    runOnMain(parent(), [completion = std::move(m_completion), image]() { completion(image); });
    deleteLater();
}

} // namespace platform
