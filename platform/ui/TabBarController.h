#pragma once

#include "platform/ui/TabBar.h"
#include "platform/ui/ViewController.h"

#include <QPointer>

namespace platform {

// Screens side by side under a bar of tabs, one tab per screen with the screen's tab title and
// icon. Only the user's taps count as selections (tabBarDidSelectItem, didSelectViewController),
// also a tap on the tab already selected; setting the selection in code reports nothing. The bar
// hides while the selected screen, or a screen in its navigation stack, asks for it.
class TabBarController : public ViewController
{
    Q_OBJECT

public:
    explicit TabBarController(QObject *parent = nullptr);
    ~TabBarController() override;

    TabBar *tabBar() const { return m_tabBar; }

    // Replaces the tabs; screens no longer among them are deleted. Selects the first tab.
    void setViewControllers(const QList<ViewController *> &screens, bool animated = false);
    QList<ViewController *> viewControllers() const { return childViewControllers(); }

    int selectedIndex() const { return m_selected; }
    void setSelectedIndex(int index);
    ViewController *selectedViewController() const;
    bool isTabBarHidden() const;

Q_SIGNALS:
    void didSelectViewController(platform::ViewController *screen);

protected:
    // A tap on tab index, after the tab has been selected.
    virtual void tabBarDidSelectItem(int index) { Q_UNUSED(index) }

    void loadView() override;
    void viewDidLayoutSubviews() override;

private:
    void refreshItems();
    void showSelected();
    void layoutContents();

    QPointer<TabBar> m_tabBar;
    int m_selected = -1;
    QPointer<ViewController> m_shown;
};

} // namespace platform
