#pragma once

#include "platform/network/HttpClient.h"
#include "platform/network/HttpSession.h"
#include "platform/network/NetworkAccess.h"

// Whether the app's HTTP client still waits for an answer. A test that counts the requests its
// screens sent waits for none before it lets them go: a request cut off on the way might still
// reach the fixture server during the next test.
inline bool httpRequestsInFlight(const platform::NetworkAccess &network = platform::HttpClient::network())
{
    return network.hasRequestsInFlight();
}

// The same for an HTTP session of its own, whose connections HttpClient does not see.
inline bool httpRequestsInFlight(const platform::HttpSession &session)
{
    return httpRequestsInFlight(session.network());
}
