/*
 * Shows a tab's live video stream on a black screen with no margins. When the view loads, it
 * applies the app's player defaults and checks the tab's first argument, which must be an http or
 * https URL with a host. It then adds either a video player for that stream or a centred
 * "unavailable" text to the layout that loadView built. Player full-screen changes hide or show
 * the navigation bar, and leaving the screen turns the tab navigation's status bar off.
 */
#include "media/tv/TvViewController.h"

#include "app/TabNavigationController.h"
#include "platform/av/VideoPlayerView.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Strings.h"
#include "platform/services/VideoPlayerDefaults.h"

#include <QLabel>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

TvViewController::TvViewController(QObject *parent)
    : platform::ViewController(parent)
{
}

void TvViewController::initPlayer()
{
    platform::VideoPlayerDefaults::setControlsMode(2);
    platform::VideoPlayerDefaults::setAutoPlay(false);
}

void TvViewController::loadView()
{
    auto *root = new QWidget;
    root->setObjectName(u"tvScreen"_s);
    root->setStyleSheet(u"#tvScreen { background: black; }"_s);
    auto *layout = new QVBoxLayout(root);
    // Zero margins let the player fill the whole screen.
    layout->setContentsMargins(0, 0, 0, 0);
    setView(root);
}

void TvViewController::viewDidLoad()
{
    platform::ViewController::viewDidLoad();
    // The drawer's tap already covers the whole front screen, the player included: attaching it
    // here would take it from every other screen.
    initPlayer();
    // Missing params give an empty string, which fails the check below and leads to the text.
    const QUrl url(params.value_or(QStringList{}).value(0), QUrl::StrictMode);
    const bool playable = url.isValid() && (url.scheme() == "http"_L1 || url.scheme() == "https"_L1)
                          && !url.host().isEmpty();
    if (!playable) {
        platform::log(u"Stream: the tab has no http or https stream address"_s);
        unavailableLabel = new QLabel(platform::Strings::localized(u"stream_unavailable"_s), view());
        unavailableLabel->setAlignment(Qt::AlignCenter);
        unavailableLabel->setWordWrap(true);
        unavailableLabel->setStyleSheet(u"color: #8e8e93; font-size: 17px;"_s);
        // This relies on loadView having given the root a layout.
        view()->layout()->addWidget(unavailableLabel);
        return;
    }
    player = new platform::VideoPlayerView(view());
    view()->layout()->addWidget(player);
    player->setResource({url, u"Video"_s, {}, {}}, 0);
    connect(player, &platform::VideoPlayerView::fullScreenChanged, this, &TvViewController::playerFullScreenChanged);
}

void TvViewController::viewWillDisappear(bool animated)
{
    // The cast yields null when the screen sits in another kind of navigation controller, and then
    // the status bar is left alone.
    if (auto *tabs = qobject_cast<TabNavigationController *>(navigationController()))
        tabs->setStatusBar(false);
    platform::ViewController::viewWillDisappear(animated);
}

void TvViewController::playerFullScreenChanged(bool fullScreen)
{
    if (platform::NavigationController *navigation = navigationController())
        navigation->setNavigationBarHidden(fullScreen, true);
}
