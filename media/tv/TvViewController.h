#pragma once

#include "listkit/records/TabArguments.h"
#include "platform/ui/ViewController.h"

#include <QPointer>

class QLabel;

namespace platform {
class VideoPlayerView;
}

// The live video stream of a tab (its first argument), in a player that starts on the user's tap.
// Full screen hides the navigation bar; a tab without an http or https stream shows a short text.
class TvViewController : public platform::ViewController, public TabArguments
{
    Q_OBJECT

public:
    explicit TvViewController(QObject *parent = nullptr);

    // The player options this app uses: full controls in full screen, no autoplay.
    static void initPlayer();

    // Made when the view loads: the player, or the text when there is no stream.
    QPointer<platform::VideoPlayerView> player;
    QPointer<QLabel> unavailableLabel;

protected:
    void loadView() override;
    void viewDidLoad() override;
    void viewWillDisappear(bool animated) override;

private:
    void playerFullScreenChanged(bool fullScreen);
};
