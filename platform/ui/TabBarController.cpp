/*
 * Holds the child screens, a TabBar, and a container view with the bar along the bottom and the
 * selected screen's view above it. setViewControllers replaces the children, connects their title
 * changes to refreshItems and navigation stack changes to layoutContents, then rebuilds the bar
 * items. A tab tap runs setSelectedIndex, then the tabBarDidSelectItem hook, then
 * didSelectViewController. showSelected swaps which child view is visible and layoutContents sizes
 * bar and screen. Both do nothing until the view is loaded, and loadView calls showSelected to
 * catch up.
 */
#include "platform/ui/TabBarController.h"

#include "platform/ui/NavigationController.h"
#include "platform/ui/TabBar.h"

namespace platform {

TabBarController::TabBarController(QObject *parent)
    : ViewController(parent)
    , m_tabBar(new TabBar)
{
    connect(m_tabBar, &TabBar::itemSelected, this, [this](int index) {
        // Selecting first means the hook and the signal both see the new selection.
        setSelectedIndex(index);
        tabBarDidSelectItem(index);
        Q_EMIT didSelectViewController(selectedViewController());
    });
}

TabBarController::~TabBarController()
{
    // The bar belongs to the view once it is made; before that it is ours.
    if (m_tabBar && !m_tabBar->parentWidget())
        delete m_tabBar;
}

void TabBarController::loadView()
{
    auto *container = new QWidget;
    container->setObjectName(QStringLiteral("tabBarView"));
    // The bar becomes a child of the container, which then owns it.
    m_tabBar->setParent(container);
    m_tabBar->show();
    setView(container);
    showSelected();
}

void TabBarController::setViewControllers(const QList<ViewController *> &screens, bool animated)
{
    Q_UNUSED(animated)
    for (ViewController *old : childViewControllers()) {
        old->removeFromParentViewController();
        disconnect(old, nullptr, this, nullptr);
        if (screens.contains(old))
            continue;
        // Only views that exist are hidden and taken out of the container.
        if (old->isViewLoaded()) {
            old->view()->hide();
            old->view()->setParent(nullptr);
        }
        old->deleteLater();
    }
    // Cleared so showSelected treats the selection as newly shown.
    m_shown = nullptr;
    for (ViewController *screen : screens) {
        if (!screen)
            continue;
        addChildViewController(screen);
        connect(screen, &ViewController::titleChanged, this, &TabBarController::refreshItems);
        if (auto *navigation = qobject_cast<NavigationController *>(screen))
            connect(navigation, &NavigationController::stackChanged, this, &TabBarController::layoutContents);
    }
    // The first tab is selected, or none when no screens remain. Null entries were skipped, so
    // counting uses the children.
    m_selected = childViewControllers().isEmpty() ? -1 : 0;
    refreshItems();
    showSelected();
}

void TabBarController::setSelectedIndex(int index)
{
    // An out-of-range index is ignored. Selecting in code emits nothing.
    if (index < 0 || index >= childViewControllers().size())
        return;
    m_selected = index;
    m_tabBar->setSelectedIndex(index);
    showSelected();
}

ViewController *TabBarController::selectedViewController() const
{
    // value() returns nullptr for -1 or any index past the end.
    return childViewControllers().value(m_selected);
}

bool TabBarController::isTabBarHidden() const
{
    ViewController *selected = selectedViewController();
    if (!selected)
        return false;
    // A navigation stack decides from its own state. Other screens use their
    // hidesBottomBarWhenPushed flag.
    if (auto *navigation = qobject_cast<NavigationController *>(selected))
        return navigation->hidesBottomBar();
    return selected->hidesBottomBarWhenPushed();
}

void TabBarController::refreshItems()
{
    QList<TabBar::Item> items;
    for (ViewController *screen : childViewControllers()) {
        // A navigation stack shows its root screen's tab item unless it has its own.
        ViewController *source = screen;
        auto *navigation = qobject_cast<NavigationController *>(screen);
        if (navigation && screen->tabBarTitle().isEmpty() && screen->tabBarIcon().isNull()
            && !navigation->viewControllers().isEmpty())
            source = navigation->viewControllers().constFirst();
        items.append({source->tabBarTitle(), source->tabBarIcon()});
    }
    m_tabBar->setItems(items);
    // setItems may reset the bar's selection, so it is set again from m_selected.
    m_tabBar->setSelectedIndex(m_selected);
}

void TabBarController::showSelected()
{
    // Before loadView nothing is shown. loadView calls this once the container exists.
    if (!isViewLoaded())
        return;
    ViewController *selected = selectedViewController();
    // Only a different, loaded previous screen is hidden.
    if (m_shown && m_shown != selected && m_shown->isViewLoaded())
        m_shown->view()->hide();
    m_shown = selected;
    if (selected) {
        QWidget *screenView = selected->view();
        // A screen's view joins the container the first time it is shown.
        if (screenView->parentWidget() != view())
            screenView->setParent(view());
        screenView->show();
    }
    layoutContents();
}

void TabBarController::layoutContents()
{
    if (!isViewLoaded())
        return;
    const QRect area = view()->rect();
    const bool barHidden = isTabBarHidden();
    // A hidden bar gets zero height and the screen takes the full area. With a 480-pixel view and
    // a 49-pixel bar, the bar sits at y 431 and the screen is 431 high.
    const int barHeight = barHidden ? 0 : m_tabBar->sizeHint().height();
    m_tabBar->setVisible(!barHidden);
    m_tabBar->setGeometry(0, area.height() - barHeight, area.width(), barHeight);
    if (m_shown && m_shown->isViewLoaded())
        m_shown->view()->setGeometry(0, 0, area.width(), area.height() - barHeight);
}

void TabBarController::viewDidLayoutSubviews()
{
    // Any layout pass on the container re-fits the bar and the selected screen.
    layoutContents();
}

} // namespace platform
