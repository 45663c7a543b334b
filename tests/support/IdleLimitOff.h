#pragma once

#include "platform/network/NetworkRules.h"

// While it lives, no request sent ends for want of data moving, so that a test that waits for
// something else to end a fetch sees only that end it.
class IdleLimitOff
{
public:
    IdleLimitOff() { platform::NetworkRules::setIdleMs(24 * 60 * 60 * 1000); }
    ~IdleLimitOff() { platform::NetworkRules::setIdleMs(platform::NetworkRules::defaultIdleMs); }
    IdleLimitOff(const IdleLimitOff &) = delete;
    IdleLimitOff &operator=(const IdleLimitOff &) = delete;
};
