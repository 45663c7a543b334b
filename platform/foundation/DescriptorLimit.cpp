/*
 * Lifts the soft open-file limit to the hard one; a failed read or set changes nothing.
 */
#include "platform/foundation/DescriptorLimit.h"

#include <sys/resource.h>

namespace platform {

void raiseDescriptorLimit()
{
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == limit.rlim_max)
        return;
    limit.rlim_cur = limit.rlim_max;
    setrlimit(RLIMIT_NOFILE, &limit);
}

} // namespace platform
