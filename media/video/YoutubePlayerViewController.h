#pragma once

#include "platform/ui/ViewController.h"

#include <QPointer>
#include <QString>
#include <optional>

namespace platform {
class ActivityIndicatorView;
class YoutubePlayerView;
} // namespace platform

// Plays one YouTube video in the embedded player, full screen over the screen that presents it.
// The spinner turns until the player is ready; then playback starts without a tap. The close
// button or Escape dismisses it.
class YoutubePlayerViewController : public platform::ViewController
{
    Q_OBJECT

public:
    explicit YoutubePlayerViewController(QObject *parent = nullptr);

    // Set by the presenting screen before the view loads.
    std::optional<QString> videoId;

    // Made with the view.
    QPointer<platform::ActivityIndicatorView> loadingIndicator;
    QPointer<platform::YoutubePlayerView> playerView;

protected:
    void loadView() override;
    void viewDidLoad() override;

private:
    void playerViewDidBecomeReady();
};
