#pragma once

#include "platform/network/HttpClient.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <algorithm>

// Whether the app's HTTP client still waits for an answer. A test that counts the requests its
// screens sent waits for none before it lets them go: a request cut off on the way might still
// reach the fixture server during the next test.
inline bool httpRequestsInFlight()
{
    const auto replies = platform::HttpClient::manager().findChildren<QNetworkReply *>();
    return std::any_of(replies.begin(), replies.end(), [](const QNetworkReply *reply) { return reply->isRunning(); });
}
