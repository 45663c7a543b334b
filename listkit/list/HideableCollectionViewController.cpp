/*
 * Ties a collection screen to a navigation controller that is a ScrollingNavigationBar. The bar
 * follows the collection view from load when barFollowsScrolling allows, shows again before each
 * appearance and on scroll-to-top, and stops following when the screen is about to disappear.
 * Under any other navigation controller each of these steps does nothing.
 */
#include "listkit/list/HideableCollectionViewController.h"

#include "listkit/list/ScrollingNavigationBar.h"
#include "platform/ui/NavigationController.h"

namespace {

// The delay given to followScrollView, and the length of the bar's show animation.
constexpr int collapseDelay = 50;
constexpr double showDuration = 0.1;

} // namespace

ScrollingNavigationBar *HideableCollectionViewController::scrollingBar() const
{
    return dynamic_cast<ScrollingNavigationBar *>(navigationController());
}

void HideableCollectionViewController::showBar() const
{
    if (ScrollingNavigationBar *bar = scrollingBar())
        bar->showNavigationBar(true, showDuration);
}

void HideableCollectionViewController::viewDidLoad()
{
    platform::CollectionViewController::viewDidLoad();
    if (ScrollingNavigationBar *bar = barFollowsScrolling() ? scrollingBar() : nullptr) {
        ScrollingNavigationBar::FollowOptions options;
        options.delay = collapseDelay;
        bar->followScrollView(collectionView(), options);
    }
}

void HideableCollectionViewController::viewWillAppear(bool animated)
{
    platform::CollectionViewController::viewWillAppear(animated);
    showBar();
}

void HideableCollectionViewController::viewWillDisappear(bool animated)
{
    platform::CollectionViewController::viewWillDisappear(animated);
    if (ScrollingNavigationBar *bar = scrollingBar())
        bar->stopFollowingScrollView();
}

bool HideableCollectionViewController::scrollViewShouldScrollToTop(platform::CollectionView *view)
{
    Q_UNUSED(view)
    showBar();
    return true;
}
