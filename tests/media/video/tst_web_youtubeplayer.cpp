#include "FixtureServer.h"
#include "ScopedConfig.h"
#include "TestEnvironment.h"
#include "media/video/YoutubePlayerViewController.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/web/YoutubePlayerView.h"

#include <QJsonDocument>
#include <QPushButton>
#include <QSignalSpy>
#include <QUrlQuery>

using namespace Qt::StringLiterals;
using platform::YoutubePlayerView;

class YoutubePlayerTest : public QObject
{
    Q_OBJECT

    FixtureServer server;
    std::unique_ptr<ScopedConfig> webRoot;
    platform::ViewController screen;

    // The one player frame the page asked for.
    FixtureServer::Request embedRequest() const
    {
        QList<FixtureServer::Request> embeds;
        for (const FixtureServer::Request &request : server.requests()) {
            if (request.target.startsWith(u"/embed/"_s))
                embeds.append(request);
        }
        [&] { QCOMPARE(embeds.size(), 1); }();
        return embeds.value(0);
    }

private Q_SLOTS:
    void initTestCase()
    {
        server.routeFile(u"/iframe_api"_s, u"media/youtube/iframe_api.js"_s, "text/javascript");
        webRoot = std::make_unique<ScopedConfig>(
            [&](Config::Settings &settings) { settings.youtubeWebRoot = server.base(); });
        screen.view()->resize(390, 844);
        screen.view()->show();
    }
    void init() { server.clearLog(); }
    void cleanup() { screen.dismiss(false); }

    void playsAsSoonAsThePlayerIsReady_data()
    {
        QTest::addColumn<QString>("videoId");
        QTest::newRow("plain id") << u"M7lc1UVf-VE"_s;
        QTest::newRow("id with quotes and markup") << u"a\"b'c</script><script>alert(1)</script>"_s;
    }
    void playsAsSoonAsThePlayerIsReady()
    {
        QFETCH(QString, videoId);
        auto *player = new YoutubePlayerViewController;
        player->videoId = videoId;
        screen.present(player, true);
        QVERIFY(player->loadingIndicator->isAnimating());

        QStringList commands;
        bool spinningAtCommand = true;
        connect(player->playerView, &YoutubePlayerView::commandSent, this, [&](const QString &command) {
            commands << command;
            spinningAtCommand = player->loadingIndicator->isAnimating();
        });
        QSignalSpy states(player->playerView.data(), &YoutubePlayerView::stateChanged);
        QTRY_VERIFY(!states.isEmpty());
        QCOMPARE(states.first().first().value<YoutubePlayerView::State>(), YoutubePlayerView::State::Playing);
        QCOMPARE(commands, QStringList{u"playVideo"_s});
        QVERIFY(!spinningAtCommand);
        QVERIFY(!player->loadingIndicator->isAnimating());

        QCOMPARE(server.count(u"/iframe_api"_s), 1);
        const QUrl embed = server.url(embedRequest().target);
        QCOMPARE(QUrl::fromPercentEncoding(embed.path(QUrl::FullyEncoded).mid(7).toUtf8()), videoId);
        const QString playerVars = QUrlQuery(embed).queryItemValue(u"playerVars"_s, QUrl::FullyDecoded);
        QCOMPARE(playerVars, u"{\"playsinline\":1}"_s);
    }

    void closesByButtonOrEscape_data()
    {
        QTest::addColumn<bool>("byKey");
        QTest::newRow("close button") << false;
        QTest::newRow("escape") << true;
    }
    void closesByButtonOrEscape()
    {
        QFETCH(bool, byKey);
        auto *player = new YoutubePlayerViewController;
        player->videoId = u"M7lc1UVf-VE"_s;
        QPointer<YoutubePlayerViewController> guard(player);
        screen.present(player, true);
        if (byKey)
            QTest::keyClick(player->view(), Qt::Key_Escape);
        else
            QTest::mouseClick(player->view()->findChild<QPushButton *>(), Qt::LeftButton);
        QVERIFY(!screen.presentedViewController());
        QTRY_VERIFY(!guard);
    }
};

APP_TEST_MAIN(YoutubePlayerTest)
#include "tst_web_youtubeplayer.moc"
