#pragma once

#include "platform/network/HttpResponse.h"
#include "platform/network/RequestLimits.h"

#include <QList>
#include <QObject>
#include <QPair>
#include <QUrl>
#include <QUrlQuery>
#include <functional>

namespace platform {

class NetworkAccess;

// The app's HTTP client, on the app's network access (NetworkAccess: http and https only, never a
// redirect that leaves https, the idle limit, the deadline and the answer-size limit, each failing
// like a transport error). Every completion runs exactly once, on the main thread, in a later turn
// of the main loop; it is dropped (and the transfer aborted) when its context object is destroyed.
// Credentials and bodies stay on their origin: a redirect that would carry an Authorization header,
// or send the body again, to another origin fails like a transport error and reaches nobody there.
class HttpClient
{
public:
    using Headers = QList<QPair<QByteArray, QByteArray>>;
    using Completion = std::function<void(const HttpResponse &response)>;

    static void get(const QUrl &url, QObject *context, Completion completion, const Headers &headers = {},
                    RequestLimits limits = {});
    static void postForm(const QUrl &url, const QUrlQuery &form, QObject *context, Completion completion,
                         const Headers &headers = {}, RequestLimits limits = {});
    static void postJson(const QUrl &url, const QByteArray &json, QObject *context, Completion completion,
                         const Headers &headers = {});

    // The client's network access, for tests that wait until its replies have ended.
    static NetworkAccess &network();
};

} // namespace platform
