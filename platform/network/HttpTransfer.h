#pragma once

#include "platform/network/HttpClient.h"

#include <QByteArray>
#include <QUrl>
#include <QUrlQuery>

namespace platform {

class NetworkAccess;
class RequestAdapter;

// One request as HttpClient and HttpSession send it: the single path that holds their guarantees
// (one completion on the main thread in a later turn, dropped with its context, the app's network
// access and its limits).
struct HttpTransfer
{
    enum class Method { Get, Post };

    QUrl url;
    Method method = Method::Get;
    QByteArray contentType;
    QByteArray body;
    HttpClient::Headers headers;
    RequestLimits limits = {};

    static HttpTransfer get(const QUrl &url, const HttpClient::Headers &headers);
    static HttpTransfer form(const QUrl &url, const QUrlQuery &form, const HttpClient::Headers &headers);
    static HttpTransfer json(const QUrl &url, const QByteArray &json, const HttpClient::Headers &headers);

    // adapter, when given, rewrites the request after the headers are set.
    void send(NetworkAccess &network, QObject *context, HttpClient::Completion completion,
              const RequestAdapter *adapter = nullptr) const;
};

} // namespace platform
