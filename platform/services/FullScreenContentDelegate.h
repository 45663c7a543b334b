#pragma once

namespace platform {

// Hears what a full-screen ad does once it is asked to show.
class FullScreenContentDelegate
{
public:
    virtual ~FullScreenContentDelegate() = default;
    virtual void adDidFailToPresentFullScreenContent() = 0;
    virtual void adWillPresentFullScreenContent() = 0;
    virtual void adDidDismissFullScreenContent() = 0;
};

} // namespace platform
