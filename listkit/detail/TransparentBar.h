#pragma once

// What a detail screen's header asks of a navigation controller whose bar turns transparent over
// a header picture. A navigation controller without it keeps its bar as it is.
class TransparentBar
{
public:
    virtual ~TransparentBar() = default;

    virtual void turnTransparencyOn(bool on, bool animated) = 0;
    // The height the bar covers, the status bar included.
    virtual int getNavigationBarHeight() const = 0;
    // Whether the screens reach up under the bar, so that content must leave room for it.
    virtual bool screensExtendUnderBar() const = 0;
};
