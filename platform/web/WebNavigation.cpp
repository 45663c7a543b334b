#include "platform/web/WebNavigation.h"

namespace platform {

int WebLoadError::codeForEngineError(int engineError)
{
    // The engine's network error numbers (net_error_list).
    switch (engineError) {
    case -106: // internet disconnected
        return NotConnectedToInternet;
    case -21:  // network changed
    case -100: // connection closed
    case -101: // connection reset
    case -103: // connection aborted
    case -324: // empty response
        return NetworkConnectionLost;
    default:
        return Other;
    }
}

} // namespace platform
