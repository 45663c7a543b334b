#pragma once

#include "platform/web/WebView.h"

#include <QJsonObject>
#include <QString>
#include <QUrl>

namespace platform {

class YoutubePlayerBridge;

// YouTube's embedded player in a web view of the hardened profile. The page around it is the
// app's own, placed at the YouTube web root (so that the player takes it for an embedding page);
// it loads the player script from "<root>/iframe_api" and reports back over a web channel. Only
// the player's own frames navigate; the page itself never leaves.
class YoutubePlayerView : public WebView
{
    Q_OBJECT

public:
    // The player's states, as the player API numbers them.
    enum class State { Unstarted = -1, Ended = 0, Playing = 1, Paused = 2, Buffering = 3, Cued = 5 };
    Q_ENUM(State)

    explicit YoutubePlayerView(const QUrl &webRoot, QWidget *parent = nullptr);

    // Shows the player for videoId with the given player variables (the embed parameters).
    void load(const QString &videoId, const QJsonObject &playerVars);
    // Starts playback; the player takes commands once it is ready.
    void playVideo();

Q_SIGNALS:
    // The player has loaded and takes commands; once per load.
    void ready();
    void stateChanged(platform::YoutubePlayerView::State state);
    // A command (named like the player API's function) has been handed to the player.
    void commandSent(const QString &command);

private:
    void installWebChannel();
    void sendCommand(const QString &command);

    QUrl m_webRoot;
    YoutubePlayerBridge *m_bridge;
    bool m_readyReported = false;
};

} // namespace platform
