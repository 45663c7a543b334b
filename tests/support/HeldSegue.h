#pragma once

#include "platform/ui/Segue.h"
#include "platform/ui/ViewController.h"

#include <memory>

// A segue that keeps the destination it was handed without showing it, so a test can read what
// the source prepared without the destination's view ever loading.
class HeldSegue : public platform::Segue
{
public:
    using platform::Segue::Segue;
    static inline std::unique_ptr<platform::ViewController> destination;
    void perform() override { HeldSegue::destination.reset(Segue::destination()); }
};
