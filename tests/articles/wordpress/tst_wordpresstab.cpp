/*
 * Drives the app from start-up to a working WordPress tab, with every request answered by a local
 * fixture server: the configuration, the pages of posts, a search, and the category list.
 * initTestCase sets up all the routes before the test builds the front controller, because that
 * controller fetches the configuration as soon as it is shown. The test then waits for the tab's
 * post list to appear and checks it in order. It first pages through the posts until the site
 * reports an error, then searches, then cancels the search, and finally refreshes.
 */
#include "ConfigurationCache.h"
#include "FixtureServer.h"
#include "ScopedConfig.h"
#include "TestEnvironment.h"
#include "UserTaps.h"
#include "app/FrontNavigationController.h"
#include "app/TabNavigationController.h"
#include "app/config/ConfigParser.h"
#include "app/config/ConfigSections.h"
#include "app/startup/MainStoryboard.h"
#include "articles/wordpress/WordpressViewController.h"
#include "platform/ui/Animator.h"
#include "platform/ui/BarButtonItem.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>

namespace {

// Every post request's target starts with this path, so filtering the server log by it leaves only
// the post requests.
const QString kPosts = QStringLiteral("/wp-json/wp/v2/posts");

// Builds a post-page target, e.g. page(2) gives "/wp-json/wp/v2/posts?_embed=1&page=2"; extra is
// appended as given, as in page(1, "&search=night").
QString page(int number, const QString &extra = {})
{
    return kPosts + "?_embed=1&page=" + QString::number(number) + extra;
}

} // namespace

// A configuration loaded from the network with a "wordpress" tab: the app's own front screen
// makes the post list, which lists, pages, searches and refreshes against the site.
class WordpressTabTest : public QObject
{
    Q_OBJECT

    FixtureServer server;

private Q_SLOTS:
    void initTestCase()
    {
        // Animations finish at once, so the checks below wait only for network answers.
        platform::Animator::setMode(platform::Animator::Mode::Instant);
        registerMainStoryboard();
        // Clearing the sections and the stored configuration makes the front controller fetch the
        // configuration from the server rather than reuse an earlier one.
        configSections().reset();
        removeConfigurationCache();
        server.routeFile("/config.json", "articles/wordpress/config.json");
        server.routeFile(page(1), "articles/wordpress/list_page1.json");
        server.routeFile(page(2), "articles/wordpress/list_page2.json");
        // Page 3 answers 400 with the body of a page that is past the end, which is what stops the
        // paging below after three requests.
        server.route(page(3), "{\"code\":\"rest_post_invalid_page_number\",\"data\":{\"status\":400}}", 400);
        // The search's first page serves the second page's fixture with its {{base}} placeholders
        // set to this server, so the search shows two posts.
        server.route(page(1, "&search=night"),
                     server.fixture("articles/wordpress/list_page2.json").replace("{{base}}", server.base().toUtf8()));
        // An empty second page ends the search's paging.
        server.route(page(2, "&search=night"), "[]");
        server.routeFile("/wp-json/wp/v2/categories", "articles/wordpress/rest_categories_20.json");
    }

    void listsPagesSearchesAndRefreshes()
    {
        ScopedConfig config([this](Config::Settings &settings) {
            settings.configUrl = server.url("/config.json").toString();
            settings.privacyPolicyUrl.clear();
        });
        FrontNavigationController front;
        front.view()->resize(390, 844);
        front.view()->show();
        // Returns null until the configuration is loaded and the first tab holds a post list;
        // before that, front's first controller is not a TabNavigationController.
        const auto postList = [&front]() -> WordpressViewController * {
            auto *tab = qobject_cast<TabNavigationController *>(front.viewControllers().value(0));
            return tab ? qobject_cast<WordpressViewController *>(tab->viewControllers().value(0)) : nullptr;
        };
        QTRY_VERIFY(postList()); // after the loading tab
        WordpressViewController *list = postList();
        QCOMPARE(list->title(), QStringLiteral("Recent"));
        QCOMPARE(list->params->value(2), QStringLiteral("https://example.org/comments;garden;%d"));

        // Lists and pages until the site has no more.
        QTRY_VERIFY(!list->canLoadMore());
        // Six posts: page 1 and page 2 together, with page 3's error adding none.
        QCOMPARE(list->items().size(), 6);
        QCOMPARE(server.targets().filter(kPosts), QStringList({page(1), page(2), page(3)}));

        // Searches through the bar.
        QVERIFY(tapBarButton(list, list->search()->searchButton()));
        QVERIFY(typeSearch(list->search()->searchBar(), "night"));
        QTRY_COMPARE(list->items().size(), 2);
        QTRY_VERIFY(!list->canLoadMore());
        QCOMPARE(server.targets().filter("search").first(), page(1, "&search=night"));

        // Cancelling lists the whole site again, its category strip included; pulling down starts
        // from its first page, the strip's row waiting for it.
        QVERIFY(tapBarButton(list, list->search()->cancelButton()));
        QTRY_VERIFY(!list->canLoadMore() && list->items().size() == 6);
        server.clearLog();
        // Emitting the refresher's signal stands in for a pull-down; the list empties at once down
        // to the strip's placeholder row.
        Q_EMIT list->refresher()->valueChanged();
        QCOMPARE(list->items().size(), 1);
        QTRY_VERIFY(!list->canLoadMore() && list->items().size() == 6);
        QCOMPARE(server.targets().filter(kPosts).first(), page(1));
        front.view()->grab().save("/tmp/wordpress_tab.png");
    }
};

APP_TEST_MAIN(WordpressTabTest)
#include "tst_wordpresstab.moc"
