#include "platform/av/MediaPlayerViewController.h"

#include "platform/av/MediaPlayer.h"
#include "platform/av/PlaybackControls.h"
#include "platform/ui/OverlayButton.h"
#include "platform/ui/ScreenMetrics.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>
#include <QVideoWidget>

using namespace Qt::StringLiterals;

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
    auto *root = new QWidget;
    root->setObjectName(u"mediaPlayer"_s);
    root->setAttribute(Qt::WA_StyledBackground);
    root->setStyleSheet(u"#mediaPlayer{background:black;}"_s);
    const QMarginsF safeArea = ScreenMetrics::safeAreaInsets();
    auto *column = new QVBoxLayout(root);
    column->setContentsMargins(0, int(qMax(ScreenMetrics::statusBarHeight(), safeArea.top())), 0,
                               int(safeArea.bottom()));
    column->setSpacing(0);

    // The video draws in a window of its own, which nothing may overlap: the controls sit above
    // and below it.
    auto *top = new QHBoxLayout;
    top->setContentsMargins(12, 8, 12, 8);
    top->addWidget(closeButton(this, root));
    top->addStretch();
    column->addLayout(top);

    m_video = new QVideoWidget(root);
    m_video->setAspectRatioMode(Qt::KeepAspectRatio);
    column->addWidget(m_video, 1);

    m_controls = new PlaybackControls(root);
    m_controls->setFixedHeight(56);
    column->addWidget(m_controls);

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
