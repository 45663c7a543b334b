#pragma once

#include "app/config/Tab.h"

namespace platform {
class ViewController;
}

// Makes the tab's screen and pushes it, animated, on the source's navigation controller; nothing
// happens when the type has no screen or the source is not in a navigation stack.
void pushScreenForTab(platform::ViewController *source, const Tab &tab);
