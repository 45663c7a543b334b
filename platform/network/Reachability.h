#pragma once

#include <optional>

namespace platform {

// Whether the internet can be reached, from the system's network information.
class Reachability
{
public:
    // False only when the system says the internet is out of reach. A system that cannot tell
    // (no network information backend, an unknown state) counts as connected, so that a desktop
    // without that service still loads pages.
    static bool connected();

    // Tests fix the answer; nullopt goes back to the system's.
    static void setOverride(std::optional<bool> connected);
};

} // namespace platform
