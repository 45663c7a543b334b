#pragma once

#include <QPointer>
#include <QWidget>

class QLabel;
class QPushButton;
class QSlider;

namespace platform {

class MediaPlayer;

// The controls under a video: play and pause, a position slider that seeks where it is tapped or
// dragged to, and the elapsed and total time. They follow the player they are given; without one,
// or while the duration is not known, they are disabled.
class PlaybackControls : public QWidget
{
    Q_OBJECT

public:
    explicit PlaybackControls(QWidget *parent = nullptr);

    void setPlayer(MediaPlayer *player);

    QPushButton *playPauseButton() const { return m_playPause; }
    QSlider *positionSlider() const { return m_slider; }
    QLabel *timeLabel() const { return m_time; }

private:
    void togglePlayback();
    void seekToSlider();
    void showState();
    void showPosition();

    QPointer<MediaPlayer> m_player;
    QPushButton *m_playPause;
    QSlider *m_slider;
    QLabel *m_time;
};

} // namespace platform
