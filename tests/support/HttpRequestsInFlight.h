#pragma once

#include "platform/network/HttpClient.h"
#include "platform/network/HttpSession.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <algorithm>

// Whether the app's HTTP client still waits for an answer. A test that counts the requests its
// screens sent waits for none before it lets them go: a request cut off on the way might still
// reach the fixture server during the next test.
inline bool httpRequestsInFlight(const QNetworkAccessManager &manager = platform::HttpClient::manager())
{
    const auto replies = manager.findChildren<QNetworkReply *>();
    return std::any_of(replies.begin(), replies.end(), [](const QNetworkReply *reply) { return reply->isRunning(); });
}

// The same for an HTTP session of its own, whose connections HttpClient does not see.
inline bool httpRequestsInFlight(const platform::HttpSession &session)
{
    return httpRequestsInFlight(session.manager());
}
