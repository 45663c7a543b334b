#pragma once

#include "platform/ui/ViewController.h"

#include <functional>

namespace platform {

// How screens of one kind (sheets, galleries) get presented. Normally modally over the source
// screen; tests replace the presenter to record what would have been shown.
template <typename Screen>
class PresentationHook
{
public:
    using Presenter = std::function<void(ViewController *source, Screen *screen)>;

    // An empty presenter restores modal presentation.
    static void set(Presenter presenter) { slot() = std::move(presenter); }

    static void present(ViewController *source, Screen *screen)
    {
        if (!screen)
            return;
        if (!source) {
            delete screen;
            return;
        }
        if (const Presenter &presenter = slot())
            presenter(source, screen);
        else
            source->present(screen, true);
    }

private:
    static Presenter &slot()
    {
        static Presenter presenter;
        return presenter;
    }
};

} // namespace platform
