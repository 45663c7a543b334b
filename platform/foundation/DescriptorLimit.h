#pragma once

namespace platform {

// Raises the process's soft limit of open descriptors to its hard limit, as browsers do: a margin for
// what the system's libraries open, not a bound the app relies on (the network keeps its own). Call
// once, at start.
void raiseDescriptorLimit();

} // namespace platform
