#include "platform/av/MediaPlayerViewController.h"

#include "platform/av/MediaPlayer.h"
#include "platform/av/PlaybackControls.h"
#include "platform/av/VideoView.h"
#include "platform/ui/FullScreenModalView.h"

#include <QVBoxLayout>

namespace platform {

MediaPlayerViewController::MediaPlayerViewController(QObject *parent)
    : ViewController(parent)
{
}

void MediaPlayerViewController::setPlayer(MediaPlayer *player)
{
    if (player == m_player)
        return;
    if (m_player) {
        m_player->setVideoSink(nullptr);
        delete m_player.data();
    }
    m_player = player;
    if (player)
        player->setParent(this);
    if (isViewLoaded())
        showPlayer();
}

void MediaPlayerViewController::loadView()
{
    auto *root = new FullScreenModalView(this);
    m_video = new VideoView(root);
    root->content()->addWidget(m_video, 1);

    m_controls = new PlaybackControls(root);
    m_controls->setFixedHeight(56);
    root->content()->addWidget(m_controls);

    setView(root);
    showPlayer();
}

void MediaPlayerViewController::showPlayer()
{
    if (m_player)
        m_player->setVideoSink(m_video->videoSink());
    m_controls->setPlayer(m_player);
}

} // namespace platform
