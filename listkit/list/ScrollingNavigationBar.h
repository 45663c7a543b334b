#pragma once

#include "platform/ui/BarScrollFollower.h"

class QAbstractScrollArea;

// What the list base asks of a navigation controller whose bar collapses while a list scrolls.
// A navigation controller without it keeps its bar fixed.
class ScrollingNavigationBar
{
public:
    using FollowOptions = platform::ScrollFollowOptions;

    virtual ~ScrollingNavigationBar() = default;

    virtual void followScrollView(QAbstractScrollArea *area, const FollowOptions &options) = 0;
    virtual void showNavigationBar(bool animated, double duration) = 0;
    // Stops following, showing the bar.
    virtual void stopFollowingScrollView() = 0;
};
