#pragma once

#include "platform/ui/CollectionViewController.h"

class ScrollingNavigationBar;

// The base of the list screens: the tab's navigation bar collapses while the list scrolls towards
// its end and comes back when the screen appears or the status bar is tapped.
class HideableCollectionViewController : public platform::CollectionViewController
{
    Q_OBJECT

public:
    using platform::CollectionViewController::CollectionViewController;

    bool scrollViewShouldScrollToTop(platform::CollectionView *view) override;

protected:
    // Whether the bar collapses while the list scrolls; a list whose bar buttons must stay in reach
    // keeps it.
    virtual bool barFollowsScrolling() const { return true; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

private:
    ScrollingNavigationBar *scrollingBar() const;
    void showBar() const;
};
