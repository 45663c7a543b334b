/*
 * Presents the YouTube player screen over a root screen in a real window, with the iframe API
 * script and the embed page served by the fixture server. One test checks that the ready player
 * gets a single playVideo command with the loading indicator already stopped, and that the id and
 * player options reach the embed request intact. The other checks that the close button, Escape
 * and Alt+Left each dismiss and delete the player, also after the page has taken the keyboard.
 */
#include "FixtureServer.h"
#include "ScopedConfig.h"
#include "TestEnvironment.h"
#include "WebPageDriver.h"
#include "media/video/YoutubePlayerViewController.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Window.h"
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
    platform::Window window;
    // Made once and set as the window's root; each test presents a player on it and cleanup
    // dismisses that without animation.
    platform::ViewController *screen = new platform::ViewController;

    // The one player frame the page asked for.
    FixtureServer::Request embedRequest() const
    {
        QList<FixtureServer::Request> embeds;
        for (const FixtureServer::Request &request : server.requests()) {
            if (request.target.startsWith(u"/embed/"_s))
                embeds.append(request);
        }
        // QCOMPARE returns from the function holding it, so it sits in a lambda to let this helper
        // still return; with no match, value(0) gives a default Request.
        [&] { QCOMPARE(embeds.size(), 1); }();
        return embeds.value(0);
    }

private Q_SLOTS:
    void initTestCase()
    {
        server.routeFile(u"/iframe_api"_s, u"media/youtube/iframe_api.js"_s, "text/javascript");
        server.routeFile(u"/embed/M7lc1UVf-VE"_s, u"media/youtube/embed.html"_s, "text/html");
        webRoot = std::make_unique<ScopedConfig>(
            [&](Config::Settings &settings) { settings.youtubeWebRoot = server.base(); });
        window.setRootViewController(screen);
        window.resize(390, 844);
        window.show();
        // Keys are later sent to this window's handle, so it has to be active first.
        QVERIFY(QTest::qWaitForWindowActive(&window, TestWait::limitMs));
    }
    void init() { server.clearLog(); }
    void cleanup() { screen->dismiss(false); }

    void playsAsSoonAsThePlayerIsReady_data()
    {
        QTest::addColumn<QString>("videoId");
        QTest::newRow("plain id") << u"M7lc1UVf-VE"_s;
        // Quotes, a closing script tag and markup must reach the embed path unchanged, not cut
        // short or taken as page content.
        QTest::newRow("id with quotes and markup") << u"a\"b'c</script><script>alert(1)</script>"_s;
    }
    void playsAsSoonAsThePlayerIsReady()
    {
        QFETCH(QString, videoId);
        auto *player = new YoutubePlayerViewController;
        player->videoId = videoId;
        screen->present(player, true);
        QVERIFY(player->loadingIndicator->isAnimating());

        QStringList commands;
        // Holds the indicator's state at the moment of the command; starting true, it cannot pass
        // if no command comes.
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
        // mid(7) drops the seven characters of /embed/, and decoding what is left must give the id
        // back: /embed/M7lc1UVf-VE gives M7lc1UVf-VE.
        QCOMPARE(QUrl::fromPercentEncoding(embed.path(QUrl::FullyEncoded).mid(7).toUtf8()), videoId);
        const QString playerVars = QUrlQuery(embed).queryItemValue(u"playerVars"_s, QUrl::FullyDecoded);
        QCOMPARE(playerVars, u"{\"playsinline\":1}"_s);
    }

    // The keys that leave a screen leave the player too, also once a click into its page has
    // given the page the keyboard. Keys come through the app's window, as the user types them.
    void closesByButtonOrKeys_data()
    {
        QTest::addColumn<int>("key"); // none: the close button
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<bool>("clickIntoThePage");
        QTest::newRow("close button") << 0 << Qt::KeyboardModifiers() << false;
        // Each key runs twice, with and without a click into the page first.
        for (const bool click : {false, true}) {
            const char *where = click ? ", after a click into the page" : "";
            QTest::addRow("escape%s", where) << int(Qt::Key_Escape) << Qt::KeyboardModifiers() << click;
            QTest::addRow("alt+left%s", where) << int(Qt::Key_Left) << Qt::KeyboardModifiers(Qt::AltModifier) << click;
        }
    }
    void closesByButtonOrKeys()
    {
        QFETCH(int, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(bool, clickIntoThePage);
        auto *player = new YoutubePlayerViewController;
        player->videoId = u"M7lc1UVf-VE"_s;
        QPointer<YoutubePlayerViewController> guard(player);
        screen->present(player, true);
        if (clickIntoThePage) {
            QSignalSpy ready(player->playerView.data(), &YoutubePlayerView::ready);
            QTRY_VERIFY(!ready.isEmpty());
            // The page has the keyboard once it takes a key typed; a click the engine took before
            // the page could have the focus is made again, as a user would.
            const auto pageTakesKeys = [&] {
                QWidget *page = player->playerView->inputWidget();
                QTest::mouseClick(page, Qt::LeftButton, {}, page->rect().center());
                QTest::keyClick(window.windowHandle(), Qt::Key_K);
                // The page's document.body.dataset.keys is read back; a k there shows the typed
                // key reached the page.
                return evaluate(player->playerView, u"document.body.dataset.keys"_s).toString().contains(u'k');
            };
            // Bounded by the clock: each try waits for the page's answer.
            QVERIFY(waitUntil(pageTakesKeys));
        }
        // Without a key, the first push button under the player's view is clicked as its close
        // button.
        if (key)
            QTest::keyClick(window.windowHandle(), Qt::Key(key), modifiers);
        else
            QTest::mouseClick(player->view()->findChild<QPushButton *>(), Qt::LeftButton);
        // Both must happen: the root no longer presents the player, and the guard shows the object
        // was deleted.
        QTRY_VERIFY(!screen->presentedViewController());
        QTRY_VERIFY(!guard);
    }
};

APP_TEST_MAIN(YoutubePlayerTest)
#include "tst_web_youtubeplayer.moc"
