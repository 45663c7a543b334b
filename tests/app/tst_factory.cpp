/*
 * Checks that FrontNavigationController::viewControllerForTab turns a tab's provider type into the
 * right screen class with the right flags, title and arguments, and that an unrecognised type
 * gives a PlaceholderScreen and logs "Invalid Content Provider: " followed by the type. Each test
 * builds a Tab, asks the factory for a screen and holds it in a unique_ptr. It then compares the
 * one-line text from describe() with the expected string from the data row. The main storyboard is
 * registered once in initTestCase, before any row builds a screen.
 */
#include "LogCapture.h"
#include "TestEnvironment.h"
#include "app/FrontNavigationController.h"
#include "app/ProviderScreens.h"
#include "app/startup/MainStoryboard.h"
#include "media/audio/AudioViewController.h"
#include "media/video/VideoViewController.h"
#include "social/feed/SocialViewController.h"
#include "social/photos/PhotosViewController.h"

#include <QApplication>

namespace {

// The screen's class and the fields the factory set on it.
QString describe(platform::ViewController *screen)
{
    // The class name always comes first, followed by each set flag in the fixed order of the
    // checks below. The expected strings in the data rows must list flags in that same order.
    QStringList parts{QString::fromLatin1(screen->metaObject()->className())};
    // qobject_cast gives null for any other class, so each block only adds the fields of the class
    // it matches. A VideoViewController with neither flag set is described by its class name
    // alone.
    if (auto *video = qobject_cast<VideoViewController *>(screen)) {
        if (video->isWordpress)
            parts << QStringLiteral("isWordpress");
        if (video->isVimeo)
            parts << QStringLiteral("isVimeo");
    }
    // The cast lives only in this if; a null pointer stops the test before isWordpress is read.
    if (auto *audio = qobject_cast<AudioViewController *>(screen); audio && audio->isWordpress)
        parts << QStringLiteral("isWordpress");
    if (auto *photos = qobject_cast<PhotosViewController *>(screen)) {
        if (photos->isTumblr)
            parts << QStringLiteral("isTumblr");
        if (photos->isWordpress)
            parts << QStringLiteral("isWordpress");
    }
    // provider is optional, and an unset value prints as provider=0. A row expecting a provider
    // number therefore fails if the factory leaves it empty.
    if (auto *social = qobject_cast<SocialViewController *>(screen))
        parts << QStringLiteral("provider=%1").arg(social->provider.value_or(0));
    // Parts are joined with single spaces, for example "PhotosViewController isTumblr".
    return parts.join(u' ');
}

} // namespace

class FactoryTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { registerMainStoryboard(); }

    // The rows mix letter case ("YouTube", "RSS", "WordPress_Images", "WordPress") and still
    // expect real screens, so type matching is expected to ignore case.
    void providerTypesPickScreens_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("screen");
        QTest::newRow("YouTube") << "YouTube"
                                 << "VideoViewController";
        QTest::newRow("Vimeo") << "Vimeo"
                               << "VideoViewController isVimeo";
        QTest::newRow("maps") << "maps"
                              << "MapsViewController";
        QTest::newRow("webview") << "webview"
                                 << "WebViewController";
        QTest::newRow("RSS") << "RSS"
                             << "RssViewController";
        QTest::newRow("twitter") << "twitter"
                                 << "SocialViewController provider=4";
        QTest::newRow("facebook") << "facebook"
                                  << "SocialViewController provider=1";
        QTest::newRow("instagram") << "instagram"
                                   << "SocialViewController provider=2";
        QTest::newRow("pinterest") << "pinterest"
                                   << "SocialViewController provider=3";
        QTest::newRow("tumblr") << "tumblr"
                                << "PhotosViewController isTumblr";
        QTest::newRow("flickr") << "flickr"
                                << "PhotosViewController";
        // The row name is lower case, but the type passed in is "WordPress_Images".
        QTest::newRow("wordpress_images") << "WordPress_Images"
                                          << "PhotosViewController isWordpress";
        QTest::newRow("overview") << "overview"
                                  << "OverviewController";
        QTest::newRow("woocommerce") << "woocommerce"
                                     << "WooCommerceViewController";
        QTest::newRow("WordPress") << "WordPress"
                                   << "WordpressViewController";
        // Whole strings only: no trimming, no prefixes.
        QTest::newRow(" rss") << " rss"
                              << "PlaceholderScreen";
        // "wordpress_videos" is "wordpress_video", a known media type, plus one letter. Because it
        // must fall to the placeholder, only exact matches count.
        QTest::newRow("wordpress_videos") << "wordpress_videos"
                                          << "PlaceholderScreen";
        // An empty type is unknown as well and must give the placeholder and the warning.
        QTest::newRow("empty") << ""
                               << "PlaceholderScreen";
    }

    void providerTypesPickScreens()
    {
        QFETCH(QString, type);
        QFETCH(QString, screen);
        // Log messages are captured from this point on, so the check at the end sees what
        // viewControllerForTab logged for this row.
        LogCapture log;
        // Tab fields in order: title, no icon, provider type, and two arguments.
        const Tab tab{QStringLiteral("Tab title"), std::nullopt, type,
                      QStringList{QStringLiteral("a"), QStringLiteral("b")}};
        // The test takes ownership of the factory's result, and the screen is deleted at the end
        // of each row.
        std::unique_ptr<platform::ViewController> made(FrontNavigationController::viewControllerForTab(tab));
        QCOMPARE(describe(made.get()), screen);
        QCOMPARE(made->title(), QStringLiteral("Tab title"));
        // The factory must hand back the screen with its view not yet loaded.
        QVERIFY(!made->isViewLoaded());
        // The warning must be logged for placeholder rows and only for them. A known type that
        // logs it fails, and so does an unknown type that stays silent.
        const bool unknown = screen == QStringLiteral("PlaceholderScreen");
        QCOMPARE(log.contains(QStringLiteral("Invalid Content Provider: ") + type), unknown);
    }

    // Each media type's screen, with the tab's arguments and the type's flags set before its view loads.
    void mediaProviderTypes_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("identifier");
        QTest::addColumn<QString>("screen");
        QTest::newRow("youtube") << "youtube"
                                 << "VideoViewController"
                                 << "VideoViewController";
        QTest::newRow("wordpress_video") << "wordpress_video"
                                         << "VideoViewController"
                                         << "VideoViewController isWordpress";
        QTest::newRow("vimeo") << "vimeo"
                               << "VideoViewController"
                               << "VideoViewController isVimeo";
        QTest::newRow("soundcloud") << "soundcloud"
                                    << "AudioViewController"
                                    << "AudioViewController";
        QTest::newRow("wordpress_audio") << "wordpress_audio"
                                         << "AudioViewController"
                                         << "AudioViewController isWordpress";
        QTest::newRow("radio") << "radio"
                               << "RadioViewController"
                               << "RadioViewController";
        QTest::newRow("stream") << "stream"
                                << "TvViewController"
                                << "TvViewController";
    }
    void mediaProviderTypes()
    {
        QFETCH(QString, type);
        QFETCH(QString, identifier);
        QFETCH(QString, screen);
        // The shared ProviderScreens registry must know each media type. Its identifier is
        // compared with the screen class name, for example "RadioViewController" for radio and
        // "TvViewController" for stream.
        const ProviderScreens::Provider *provider = ProviderScreens::main().find(type);
        QVERIFY(provider);
        QCOMPARE(provider->identifier, identifier);
        // Three distinct arguments, so a dropped, reordered or truncated list shows up in the
        // params comparison.
        const QStringList arguments{QStringLiteral("UCchannel"), QStringLiteral("channel"), QStringLiteral("key")};
        const Tab tab{QStringLiteral("Videos"), std::nullopt, type, arguments};
        std::unique_ptr<platform::ViewController> made(FrontNavigationController::viewControllerForTab(tab));
        QVERIFY(!made->isViewLoaded());
        QCOMPARE(describe(made.get()), screen);
        // Each media screen must also be a TabArguments, whose params must equal the tab's
        // argument list exactly.
        auto *tabScreen = dynamic_cast<TabArguments *>(made.get());
        QVERIFY(tabScreen);
        QCOMPARE(tabScreen->params, arguments);
        QCOMPARE(made->title(), QStringLiteral("Videos"));
    }

    void argumentsAndAnEmptyTitleAreHandedOver()
    {
        // An empty title must be passed through as is, not replaced with any default.
        const Tab tab{QStringLiteral(""), std::nullopt, QStringLiteral("instagram"),
                      QStringList{QStringLiteral("1234")}};
        std::unique_ptr<platform::ViewController> made(FrontNavigationController::viewControllerForTab(tab));
        auto *social = qobject_cast<SocialViewController *>(made.get());
        QVERIFY(social);
        QCOMPARE(social->params, QStringList{QStringLiteral("1234")});
        QVERIFY(made->title().isEmpty());
    }
};

APP_TEST_MAIN(FactoryTest)
#include "tst_factory.moc"
