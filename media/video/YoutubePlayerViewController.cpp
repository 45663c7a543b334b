/*
 * Builds a full-screen modal whose content is one grid cell holding the YouTube player with a
 * white spinner over it, then loads the video once the view has loaded and starts playback when
 * the player reports ready. loadView has to run before viewDidLoad so that playerView exists;
 * without a videoId nothing is loaded and the spinner keeps turning.
 */
#include "media/video/YoutubePlayerViewController.h"

#include "app/config/Config.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/FullScreenModalView.h"
#include "platform/web/YoutubePlayerView.h"

#include <QGridLayout>
#include <QJsonObject>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

YoutubePlayerViewController::YoutubePlayerViewController(QObject *parent)
    : platform::ViewController(parent)
{
}

void YoutubePlayerViewController::loadView()
{
    auto *root = new platform::FullScreenModalView(this);
    // The spinner sits over the player until it is ready.
    auto *stage = new QGridLayout;
    playerView = new platform::YoutubePlayerView(QUrl(Config::youtubeWebRoot()), root);
    stage->addWidget(playerView, 0, 0);
    loadingIndicator = new platform::ActivityIndicatorView(root);
    loadingIndicator->setColor(Qt::white);
    loadingIndicator->startAnimating();
    stage->addWidget(loadingIndicator, 0, 0, Qt::AlignCenter);
    // Stretch 1 lets the stage take the spare height of the modal's content layout.
    root->content()->addLayout(stage, 1);
    setView(root);
}

void YoutubePlayerViewController::viewDidLoad()
{
    platform::ViewController::viewDidLoad();
    if (!videoId || !playerView)
        return;
    // A playsinline value of 1 asks the player to play inside the page rather than in its own full
    // screen.
    playerView->load(*videoId, QJsonObject{{u"playsinline"_s, 1}});
    // Readiness is the only trigger for stopping the spinner and starting playback.
    connect(playerView, &platform::YoutubePlayerView::ready, this,
            &YoutubePlayerViewController::playerViewDidBecomeReady);
}

void YoutubePlayerViewController::playerViewDidBecomeReady()
{
    // The QPointer is null if the spinner has already been destroyed, so it is checked first.
    if (loadingIndicator)
        loadingIndicator->stopAnimating();
    playerView->playVideo();
}
