#include "platform/web/YoutubePlayerView.h"

#include "platform/foundation/Log.h"
#include "platform/foundation/UrlPolicy.h"
#include "platform/web/YoutubePlayerBridge.h"

#include <QFile>
#include <QJsonDocument>
#include <QWebChannel>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineSettings>

using namespace Qt::StringLiterals;

namespace platform {
namespace {

// The player fills the page. The settings are JSON written by the app; the page waits for the
// channel before it loads the player, so that no report can come before the app listens.
const QString kPage = uR"(<!DOCTYPE html>
<html><head><meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1, maximum-scale=1, user-scalable=no">
<style>html,body{margin:0;padding:0;width:100%;height:100%;background:#000;overflow:hidden}
#player{position:absolute;top:0;left:0;width:100%;height:100%;border:0}</style>
</head><body><div id="player"></div>
<script>
(function () {
  var settings = {{settings}};
  new QWebChannel(qt.webChannelTransport, function (channel) {
    var host = channel.objects.host;
    window.onYouTubeIframeAPIReady = function () {
      window.player = new YT.Player('player', {
        width: '100%',
        height: '100%',
        videoId: settings.videoId,
        playerVars: settings.playerVars,
        events: {
          onReady: function () { host.playerReady(); },
          onStateChange: function (event) { host.playerStateChanged(event.data); }
        }
      });
    };
    var api = document.createElement('script');
    api.src = 'iframe_api';
    document.head.appendChild(api);
  });
})();
</script>
</body></html>
)"_s;

// JSON that stays JSON inside a script element: no "</script>" or comment opener can end it early.
QString scriptSafeJson(const QJsonObject &object)
{
    QString json = QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
    json.replace(u'<', "\\u003c"_L1).replace(u'>', "\\u003e"_L1).replace(u'&', "\\u0026"_L1);
    return json;
}

// The root as a folder, so that "iframe_api" resolves inside it.
QUrl asFolder(QUrl url)
{
    if (!url.path().endsWith(u'/'))
        url.setPath(url.path() + u'/');
    return url;
}

} // namespace

YoutubePlayerView::YoutubePlayerView(const QUrl &webRoot, QWidget *parent)
    : WebView(parent)
    , m_webRoot(webRoot)
    , m_bridge(new YoutubePlayerBridge(this))
{
    // Black like the player, also before the page has painted.
    page()->setBackgroundColor(Qt::black);
    // The app starts playback itself once the player is ready, without a tap on the video.
    page()->settings()->setAttribute(QWebEngineSettings::PlaybackRequiresUserGesture, false);
    installWebChannel();
    connect(m_bridge, &YoutubePlayerBridge::ready, this, [this] {
        if (!std::exchange(m_readyReported, true))
            Q_EMIT ready();
    });
    connect(m_bridge, &YoutubePlayerBridge::stateChanged, this,
            [this](int state) { Q_EMIT stateChanged(State(state)); });
    setNavigationPolicy([](const NavigationAction &action) {
        return !action.isMainFrame && (UrlPolicy::isWebUrl(action.url) || action.url.toString() == u"about:blank");
    });
}

void YoutubePlayerView::installWebChannel()
{
    QFile channelScript(u":/qtwebchannel/qwebchannel.js"_s);
    if (!channelScript.open(QIODevice::ReadOnly)) {
        log(u"The web channel script is missing; the player cannot report."_s);
        return;
    }
    QWebEngineScript script;
    script.setName(u"qwebchannel"_s);
    script.setSourceCode(QString::fromUtf8(channelScript.readAll()));
    script.setInjectionPoint(QWebEngineScript::DocumentCreation);
    script.setWorldId(QWebEngineScript::MainWorld);
    script.setRunsOnSubFrames(false);
    page()->scripts().insert(script);

    auto *channel = new QWebChannel(this);
    channel->registerObject(u"host"_s, m_bridge);
    page()->setWebChannel(channel, QWebEngineScript::MainWorld);
}

void YoutubePlayerView::load(const QString &videoId, const QJsonObject &playerVars)
{
    m_readyReported = false;
    const QJsonObject settings{{u"videoId"_s, videoId}, {u"playerVars"_s, playerVars}};
    loadHtml(QString(kPage).replace(u"{{settings}}"_s, scriptSafeJson(settings)), asFolder(m_webRoot));
}

void YoutubePlayerView::playVideo()
{
    sendCommand(u"playVideo"_s);
}

void YoutubePlayerView::sendCommand(const QString &command)
{
    Q_EMIT commandSent(command);
    page()->runJavaScript(u"window.player && window.player.%1();"_s.arg(command), QWebEngineScript::MainWorld);
}

} // namespace platform
