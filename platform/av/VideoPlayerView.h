#pragma once

#include "platform/av/MediaPlayer.h"

#include <QImage>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <QWidget>

class QLabel;
class QPushButton;

namespace platform {

class ActivityIndicatorView;
class PlaybackControls;
class VideoPicture;
class VideoView;

// What a video player view plays: the address, a display name, and an optional cover and subtitle.
struct VideoPlayerResource
{
    QUrl url;
    QString name;
    QImage cover;
    QString subtitle;
};

// A video in a screen: a play button over the picture until playback starts (or at once when the
// defaults ask for autoplay), a full-screen button, and the full controls in full screen (or
// always, by the defaults' controls mode). Full screen fills the window, whatever size the window
// takes; Escape, Alt+Left and the Back key leave it. A video that cannot be played says so over the
// picture, and the play button tries again.
class VideoPlayerView : public QWidget
{
    Q_OBJECT

public:
    explicit VideoPlayerView(QWidget *parent = nullptr);
    ~VideoPlayerView() override;

    // A resource has one variant here: any other index plays nothing.
    void setResource(const VideoPlayerResource &resource, int variantIndex = 0);
    VideoPlayerResource resource() const { return m_resource; }

    MediaPlayer *player() const { return m_player; }
    VideoView *videoView() const;
    QPushButton *playButton() const;
    ActivityIndicatorView *activityIndicator() const;
    QPushButton *fullScreenButton() const { return m_fullScreenButton; }
    QLabel *failureLabel() const;

    bool isFullScreen() const { return m_fullScreen; }
    void setFullScreen(bool fullScreen);

    void play();

Q_SIGNALS:
    void started();
    void paused();
    void ended();
    void failed(const QString &message);
    void fullScreenChanged(bool fullScreen);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showControls();

    VideoPlayerResource m_resource;
    bool m_hasVariant = false;
    bool m_fullScreen = false;
    QWidget *m_stage;
    VideoPicture *m_picture;
    PlaybackControls *m_controls;
    QPushButton *m_fullScreenButton;
    QPointer<MediaPlayer> m_player;
};

} // namespace platform
