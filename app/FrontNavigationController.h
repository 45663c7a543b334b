#pragma once

#include "app/config/ConfigParserDelegate.h"
#include "app/config/Tab.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/TabBarController.h"

#include <QPointer>
#include <optional>

class ConfigParser;
class TabNavigationController;

// The tab bar of the chosen menu entry, the drawer's front screen. The first one loads the
// configuration (showing a loading tab meanwhile, and the connection alert with "retry" when it
// fails); every one then builds one tab per tab of its entry, or four and "more" for more than five.
class FrontNavigationController : public platform::TabBarController, public ConfigParserDelegate
{
    Q_OBJECT

public:
    explicit FrontNavigationController(QObject *parent = nullptr);

    // The menu entry to show; set before the view loads, else the first entry is shown.
    std::optional<platform::IndexPath> selectedIndexPath;

    TabNavigationController *makeTabNavigationController(const Tab &tab);
    TabNavigationController *makeMoreNavigationController(const QList<Tab> &tabs);
    TabNavigationController *makeLoadingNavigationController();

    // The screen of a tab by its provider type, with its arguments, flags and title set.
    static platform::ViewController *viewControllerForTab(
        const Tab &tab, const platform::Storyboard &storyboard = platform::Storyboard::main());

    void configParserDidFail(const QString &error) override;
    void configParserDidParseSections(const QList<Section> &sections) override;

protected:
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void tabBarDidSelectItem(int index) override;

private:
    void loadTabs();
    void startConfigurationLoad();
    void showLoadingTab();
    TabNavigationController *wrap(platform::ViewController *screen, bool configure);
    platform::ViewController *topPresenter();

    QPointer<ConfigParser> m_parser;
    bool m_loadingTabShown = false;
};
