#pragma once

class QAbstractScrollArea;

// What the list base asks of a navigation controller whose bar collapses while a list scrolls.
// A navigation controller without it keeps its bar fixed.
class ScrollingNavigationBar
{
public:
    // The bar collapses while the content moves up (the list scrolls towards its end).
    enum class CollapseDirection { ScrollDown, ScrollUp };

    struct FollowOptions
    {
        int delay = 0;                  // points of scrolling before the bar starts to collapse
        double scrollSpeedFactor = 1.0;
        CollapseDirection collapseDirection = CollapseDirection::ScrollDown;
        int additionalOffset = 0;
    };

    virtual ~ScrollingNavigationBar() = default;

    virtual void followScrollView(QAbstractScrollArea *area, const FollowOptions &options) = 0;
    virtual void showNavigationBar(bool animated, double duration) = 0;
    // Stops following, showing the bar.
    virtual void stopFollowingScrollView() = 0;
};
