/*
 * Builds a row of play-pause button, seek slider and time label and keeps it in step with a
 * MediaPlayer held through a guarded pointer. setPlayer disconnects the old player from this
 * widget, wires the new player's rate, error, duration, position and destruction signals to
 * showState and showPosition, and refreshes both at once. User input flows the other way: the
 * button toggles play and pause by the player's rate, and slider actions seek the player.
 */
#include "platform/av/PlaybackControls.h"

#include "platform/av/MediaPlayer.h"
#include "platform/ui/SeekSlider.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QSlider>

using namespace Qt::StringLiterals;

namespace platform {
namespace {

constexpr int iconSize = 20;

// A white play triangle or pause bars.
QIcon playbackIcon(bool playing)
{
    // The pixmap is twice the size at device pixel ratio 2, so it shows iconSize logical pixels
    // across and stays sharp on dense screens; the shapes use the logical 20-by-20 space.
    QPixmap pixmap(iconSize * 2, iconSize * 2);
    pixmap.setDevicePixelRatio(2);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    if (playing) {
        painter.drawRoundedRect(QRectF(4, 3, 4.5, 14), 1, 1);
        painter.drawRoundedRect(QRectF(11.5, 3, 4.5, 14), 1, 1);
    } else {
        painter.drawPolygon(QPolygonF{QPointF(5, 3), QPointF(17, 10), QPointF(5, 17)});
    }
    return QIcon(pixmap);
}

QString timeText(qint64 ms)
{
    // Negative positions clamp to zero. 125500 ms gives 125 seconds, shown as "2:05": seconds are
    // padded to two digits, minutes are neither padded nor capped, so ninety minutes shows
    // "90:00".
    const qint64 seconds = qMax<qint64>(0, ms) / 1000;
    return u"%1:%2"_s.arg(seconds / 60).arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

} // namespace

PlaybackControls::PlaybackControls(QWidget *parent)
    : QWidget(parent)
    , m_playPause(new QPushButton(this))
    , m_slider(new SeekSlider(this))
    , m_time(new QLabel(this))
{
    m_playPause->setFixedSize(44, 44);
    m_playPause->setIconSize(QSize(iconSize, iconSize));
    m_playPause->setFlat(true);
    m_playPause->setFocusPolicy(Qt::NoFocus);
    m_playPause->setStyleSheet(u"QPushButton{border:none;background:transparent;}"_s);
    m_slider->setFocusPolicy(Qt::NoFocus);
    m_time->setTextFormat(Qt::PlainText);
    m_time->setStyleSheet(u"color:white;font-size:13px;"_s);

    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(8, 0, 12, 0);
    row->setSpacing(8);
    row->addWidget(m_playPause);
    row->addWidget(m_slider, 1);
    row->addWidget(m_time);

    connect(m_playPause, &QPushButton::clicked, this, &PlaybackControls::togglePlayback);
    connect(m_slider, &QSlider::actionTriggered, this, &PlaybackControls::seekToSlider);
    showState();
    showPosition();
}

void PlaybackControls::setPlayer(MediaPlayer *player)
{
    // This drops every connection from the old player to this widget, the destroyed lambda
    // included, so a replaced player no longer drives the controls.
    if (m_player)
        m_player->disconnect(this);
    m_player = player;
    if (player) {
        connect(player, &MediaPlayer::rateChanged, this, &PlaybackControls::showState);
        connect(player, &MediaPlayer::errorOccurred, this, &PlaybackControls::showState);
        connect(player, &MediaPlayer::durationChanged, this, &PlaybackControls::showPosition);
        connect(player, &MediaPlayer::positionChanged, this, &PlaybackControls::showPosition);
        // The guarded pointer no longer yields the player here, so the refresh puts the controls
        // back into their state without a player.
        connect(player, &QObject::destroyed, this, [this] {
            showState();
            showPosition();
        });
    }
    showState();
    showPosition();
}

void PlaybackControls::togglePlayback()
{
    if (!m_player)
        return;
    // Any nonzero rate counts as playing and pauses; only a zero rate plays.
    if (m_player->rate() != 0)
        m_player->pause();
    else
        m_player->play();
}

void PlaybackControls::seekToSlider()
{
    // The slider's position is where the user is taking it; its value follows only once settled.
    if (m_player)
        m_player->seek(m_slider->sliderPosition());
}

void PlaybackControls::showState()
{
    const bool playing = m_player && m_player->rate() != 0;
    m_playPause->setIcon(playbackIcon(playing));
    m_playPause->setAccessibleName(playing ? u"Pause"_s : u"Play"_s);
    // The button is enabled only with a player that has no error; a paused player keeps it
    // enabled.
    m_playPause->setEnabled(m_player && !m_player->hasError());
}

void PlaybackControls::showPosition()
{
    const qint64 duration = m_player ? m_player->duration() : 0;
    const qint64 position = m_player ? m_player->position() : 0;
    m_slider->setEnabled(duration > 0);
    // The range is capped at the int maximum because the slider holds ints, so a duration past
    // about 24.8 days in milliseconds is clipped.
    m_slider->setRange(0, int(qMin<qint64>(duration, std::numeric_limits<int>::max())));
    // Skipped while the user holds the handle, so position updates do not pull it away mid-drag.
    if (!m_slider->isSliderDown())
        m_slider->setValue(int(qMin<qint64>(position, m_slider->maximum())));
    // An unknown duration shows only the elapsed time, e.g. "0:07" rather than "0:07 / 3:20".
    m_time->setText(duration > 0 ? timeText(position) + u" / "_s + timeText(duration) : timeText(position));
}

} // namespace platform
