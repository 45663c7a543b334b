/*
 * Builds the player screen on load and hands the current player to both the picture and the
 * controls. The player and the failure flag may be set before the view exists; showPlayer()
 * applies both once loadView() has built the widgets.
 */
#include "platform/av/MediaPlayerViewController.h"

#include "platform/av/MediaPlayer.h"
#include "platform/av/PlaybackControls.h"
#include "platform/av/VideoPicture.h"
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
    // m_player is a QPointer, so a player destroyed elsewhere reads as null and nothing is deleted
    // twice.
    delete m_player.data();
    m_player = player;
    // A new player clears the failure reported for the previous one.
    m_failed = false;
    if (player)
        player->setParent(this);
    // Before loading, loadView() passes the player on instead.
    if (isViewLoaded())
        showPlayer();
}

void MediaPlayerViewController::showFailure()
{
    m_failed = true;
    if (isViewLoaded())
        m_picture->showFailure();
}

void MediaPlayerViewController::loadView()
{
    auto *root = new FullScreenModalView(this);
    m_picture = new VideoPicture(root);
    root->content()->addWidget(m_picture, 1);
    // Playing again opens the player's address anew after a failure.
    connect(m_picture, &VideoPicture::playTapped, this, [this] {
        if (m_player)
            m_picture->play(m_player->source());
    });

    m_controls = new PlaybackControls(root);
    m_controls->setFixedHeight(56);
    root->content()->addWidget(m_controls);

    setView(root);
    showPlayer();
}

void MediaPlayerViewController::showPlayer()
{
    m_picture->setPlayer(m_player);
    m_controls->setPlayer(m_player);
    // Applied after setPlayer so that a failure reported before the view loaded still shows.
    if (m_failed)
        m_picture->showFailure();
}

} // namespace platform
