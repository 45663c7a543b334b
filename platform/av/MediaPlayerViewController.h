#pragma once

#include "platform/av/MediaPlayer.h"
#include "platform/ui/ViewController.h"

#include <QPointer>

namespace platform {

class PlaybackControls;
class VideoPicture;

// The full-screen player screen: the video, play and pause, a position slider, and a close button
// (or Escape) that dismisses it. A video that cannot be played says so, and the play button over
// the picture tries again. It may be presented before it has a player and be given one later, and
// waits for it with a spinner until then, or until told that none will come; it keeps the player
// it is given (as its child), so the player stops when the screen goes.
class MediaPlayerViewController : public ViewController
{
    Q_OBJECT

public:
    explicit MediaPlayerViewController(QObject *parent = nullptr);

    MediaPlayer *player() const { return m_player; }
    // Replaces (and deletes) the player shown so far.
    void setPlayer(MediaPlayer *player);
    // No player will come: the screen says that the video cannot be played.
    void showFailure();

protected:
    void loadView() override;

private:
    void showPlayer();

    QPointer<MediaPlayer> m_player;
    bool m_failed = false;
    VideoPicture *m_picture = nullptr;
    PlaybackControls *m_controls = nullptr;
};

} // namespace platform
