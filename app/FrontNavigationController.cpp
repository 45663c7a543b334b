/*
 * Builds the tab bar of one drawer menu entry from the shared configuration sections. viewDidLoad
 * styles the bar, selects section 0, entry 0 unless a selection was set, and calls loadTabs. While
 * no configuration is held, loadTabs starts one ConfigParser, whose callbacks either store the
 * sections and rebuild the tabs or show the loading tab with a retry alert. Each tab's screen is
 * wrapped in its own TabNavigationController. Selecting any tab gives the app delegate an
 * interstitial opportunity, and appearing may present the privacy screen.
 */
#include "app/FrontNavigationController.h"

#include "app/AppDelegate.h"
#include "app/MoreViewController.h"
#include "app/PrivacyController.h"
#include "app/TabIcon.h"
#include "app/TabNavigationController.h"
#include "app/bars/AppColors.h"
#include "app/config/Config.h"
#include "app/config/ConfigParser.h"
#include "app/config/ConfigSections.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Queues.h"
#include "platform/foundation/Resources.h"
#include "platform/foundation/Strings.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/TabBar.h"

#include <QGuiApplication>

using platform::ViewController;

namespace {
// The bar shows at most five items: with more tabs the fifth is "more", holding the rest.
constexpr int maxTabs = 5;
} // namespace

FrontNavigationController::FrontNavigationController(QObject *parent)
    : platform::TabBarController(parent)
{
}

void FrontNavigationController::viewDidLoad()
{
    platform::TabBarController::viewDidLoad();
    tabBar()->setTranslucent(false);
    tabBar()->setTintColor(AppColors::themeTintColor());
    tabBar()->setBarTintColor(Qt::white);
    // Only a selection not already set by whoever created this screen falls back to the first
    // entry.
    if (!selectedIndexPath)
        selectedIndexPath = platform::IndexPath{0, 0};
    loadTabs();
}

void FrontNavigationController::loadTabs()
{
    if (!configSections()) {
        // A packaged or cached configuration is parsed inside this call, which then loads the
        // tabs: only a configuration still on its way needs the loading tab, so the first frame
        // does not wait for one that would be replaced unseen.
        startConfigurationLoad();
        // If the parse failed inside the call, configParserDidFail has already shown the loading
        // tab; the flag in showLoadingTab keeps it from being added twice.
        if (!configSections())
            showLoadingTab();
        return;
    }

    const QList<Section> &sections = *configSections();
    const platform::IndexPath path = selectedIndexPath.value_or(platform::IndexPath{});
    // value() returns a default Section for an out-of-range section, whose items are absent. A
    // stale or wrong path therefore ends in the empty front screen below instead of an
    // out-of-range access.
    const QList<Item> items = sections.value(path.section).items.value_or(QList<Item>());
    const QList<Tab> tabs = path.item >= 0 && path.item < items.size() ? items.at(path.item).tabs.value_or(QList<Tab>())
                                                                       : QList<Tab>();
    if (tabs.isEmpty()) {
        // Nothing to show for this entry: an empty front screen rather than a failure.
        platform::log(QStringLiteral("No tabs for menu entry %1 of section %2").arg(path.item).arg(path.section));
        setViewControllers({});
        return;
    }

    QList<ViewController *> screens;
    if (tabs.size() == 1) {
        TabNavigationController *only = makeTabNavigationController(tabs.first());
        // With a single tab, its first screen hides the bar, so no one-item tab bar is shown.
        only->viewControllers().constFirst()->setHidesBottomBarWhenPushed(true);
        screens.append(only);
    } else {
        // E.g. 7 tabs: direct is 4, the bar holds tabs 0 to 3, and "more" lists tabs 4 to 6. With
        // exactly 5 tabs, all five go in the bar.
        const bool needsMore = tabs.size() > maxTabs;
        const qsizetype direct = needsMore ? maxTabs - 1 : tabs.size();
        for (qsizetype i = 0; i < direct; ++i)
            screens.append(makeTabNavigationController(tabs.at(i)));
        if (needsMore)
            screens.append(makeMoreNavigationController(tabs.mid(direct)));
    }
    setViewControllers(screens);
}

void FrontNavigationController::startConfigurationLoad()
{
    // One request at a time: loading again while one is under way would fetch twice and could
    // alert twice.
    if (m_parser)
        return;
    // The parser is a child of this screen, and the QPointer clears itself if the parser is
    // destroyed.
    m_parser = new ConfigParser(this);
    m_parser->setDelegate(this);
    m_parser->parseConfig(Config::configUrl());
}

void FrontNavigationController::showLoadingTab()
{
    // Shown at most once per front screen, whether from loadTabs or from a failure.
    if (m_loadingTabShown)
        return;
    m_loadingTabShown = true;
    TabNavigationController *loading = makeLoadingNavigationController();
    if (ViewController *first = loading->viewControllers().value(0))
        first->setHidesBottomBarWhenPushed(true);
    setViewControllers({loading});
}

void FrontNavigationController::configParserDidFail(const QString &error)
{
    platform::log(QStringLiteral("Configuration failed: %1").arg(error));
    if (m_parser)
        m_parser->deleteLater();
    // Clearing the pointer lets the retry action get past the guard in startConfigurationLoad and
    // start a new parser.
    m_parser = nullptr;
    // A packaged configuration fails inside the first load, before the loading tab is up: the
    // alert goes over it, as it does when a fetched one fails.
    showLoadingTab();
    auto *alert = new platform::AlertController(platform::Strings::localized(QStringLiteral("error")),
                                                platform::Strings::localized(QStringLiteral("no_connection")));
    // The retry does nothing if this screen is destroyed before the user taps it.
    QPointer<FrontNavigationController> self(this);
    alert->addAction({platform::Strings::localized(QStringLiteral("retry")),
                      platform::AlertController::Action::Style::Default, [self] {
                          if (self)
                              self->startConfigurationLoad();
                      }});
    // Presented over the deepest screen already presented, such as the privacy screen, not from
    // this one.
    topPresenter()->present(alert, true);
}

void FrontNavigationController::configParserDidParseSections(const QList<Section> &sections)
{
    if (m_parser)
        m_parser->deleteLater();
    m_parser = nullptr;
    // Stored before loadTabs so that it takes the building branch; other front screens read the
    // same stored sections without loading again.
    configSections() = sections;
    loadTabs();
}

void FrontNavigationController::viewDidAppear(bool animated)
{
    platform::TabBarController::viewDidAppear(animated);
    if (Config::privacyPolicyUrl().isEmpty() || !PrivacyController::shouldShowPrivacy())
        return;
    // The check for a presented screen runs when the deferred call runs, not now.
    platform::runOnMain(this, [this] {
        // Asked again each time the front screen comes into view, so one already up is enough.
        if (presentedViewController())
            return;
        if (ViewController *privacy = platform::Storyboard::main().instantiate(QStringLiteral("PrivacyController")))
            present(privacy, false, [] {});
    });
}

void FrontNavigationController::tabBarDidSelectItem(int index)
{
    // Any selection, even of the current tab, counts toward the interstitial. Without a live
    // delegate, nothing is counted.
    Q_UNUSED(index)
    if (AppDelegate *app = AppDelegate::shared())
        app->showInterstitialIfDue();
}

TabNavigationController *FrontNavigationController::wrap(ViewController *screen, bool configure)
{
    auto *navigation =
        platform::Storyboard::main().instantiateAs<TabNavigationController>(QStringLiteral("TabNavigationController"));
    // An identifier missing from the storyboard falls back to a plain stack.
    if (!navigation)
        navigation = new TabNavigationController;
    // The screen goes on top of whatever stack the storyboard instance already holds.
    navigation->setViewControllers(navigation->viewControllers() << screen);
    if (configure)
        navigation->configureViewController(screen);
    return navigation;
}

TabNavigationController *FrontNavigationController::makeTabNavigationController(const Tab &tab)
{
    ViewController *screen = viewControllerForTab(tab);
    screen->setTabBarTitle(tab.name.value_or(QString()));
    screen->setTabBarIcon(tabIcon(tab));
    return wrap(screen, true);
}

TabNavigationController *FrontNavigationController::makeMoreNavigationController(const QList<Tab> &tabs)
{
    auto *more = platform::Storyboard::main().instantiateAs<MoreViewController>(QStringLiteral("MoreViewController"));
    if (!more)
        more = new MoreViewController;
    more->items = tabs;
    const QString title = platform::Strings::localized(QStringLiteral("more"));
    more->setTitle(title);
    more->setTabBarTitle(title);
    more->setTabBarIcon(platform::Resources::image(QStringLiteral("more")));
    return wrap(more, true);
}

TabNavigationController *FrontNavigationController::makeLoadingNavigationController()
{
    ViewController *loading = platform::Storyboard::main().instantiate(QStringLiteral("LoadingViewController"));
    if (!loading)
        loading = new ViewController;
    loading->setTitle(QGuiApplication::applicationDisplayName());
    loading->setTabBarTitle(platform::Strings::localized(QStringLiteral("more")));
    // The loading screen skips configureViewController: it is a placeholder, not a tab screen.
    return wrap(loading, false);
}

ViewController *FrontNavigationController::topPresenter()
{
    ViewController *presenter = this;
    // Follows the chain of presented screens down to the last one.
    while (presenter->presentedViewController())
        presenter = presenter->presentedViewController();
    return presenter;
}
