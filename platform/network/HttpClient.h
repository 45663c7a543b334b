#pragma once

#include "platform/network/HttpResponse.h"

#include <QList>
#include <QObject>
#include <QPair>
#include <QUrl>
#include <QUrlQuery>
#include <functional>

class QNetworkAccessManager;

namespace platform {

// The app's HTTP client. Every completion runs exactly once, on the main thread, in a later turn
// of the main loop; it is dropped (and the transfer aborted) when its context object is destroyed.
// Only http and https are fetched; any other scheme fails like a transport error. An answer larger
// than the body limit is aborted and fails like a transport error too, so that a broken or hostile
// server cannot fill the memory (pictures and streamed media have loaders of their own). Every
// request ends by its deadline, however slowly its answer trickles in. Credentials and bodies stay
// on their origin: a redirect that would carry an Authorization header, or send the body again, to
// another origin fails like a transport error and reaches nobody there.
class HttpClient
{
public:
    using Headers = QList<QPair<QByteArray, QByteArray>>;
    using Completion = std::function<void(const HttpResponse &response)>;

    static constexpr int defaultTimeoutMs = 30000;
    // Two minutes: a slow link still brings the largest feed in time.
    static constexpr int defaultDeadlineMs = 120000;
    static constexpr qint64 defaultBodyLimitBytes = 32 * 1024 * 1024;

    // The limits of one request, either of which ends it as a transport failure: idleMs without any
    // data moving (0 keeps the client-wide transfer timeout) and totalMs from sending to the last
    // byte (0 keeps the client-wide deadline). An idle time alone converts, so callers may pass
    // just that.
    struct Timeouts
    {
        constexpr Timeouts(int idle = 0, int total = 0)
            : idleMs(idle)
            , totalMs(total)
        {
        }
        int idleMs;
        int totalMs;
    };

    static void get(const QUrl &url, QObject *context, Completion completion, const Headers &headers = {},
                    Timeouts timeouts = {});
    static void postForm(const QUrl &url, const QUrlQuery &form, QObject *context, Completion completion,
                         const Headers &headers = {}, Timeouts timeouts = {});
    static void postJson(const QUrl &url, const QByteArray &json, QObject *context, Completion completion,
                         const Headers &headers = {});

    // The transfer timeout for requests made from now on; tests shorten it.
    static void setTimeoutMs(int timeoutMs);
    // The deadline for requests made from now on that bring none of their own; tests shorten it.
    static void setDeadlineMs(int deadlineMs);
    // A ceiling on every limit of requests made from now on, their own included (0: none); tests
    // that wait for a timeout shorten the clients' own limits this way.
    static void setTimeoutCeilingMs(int ceilingMs);
    // The most bytes one answer may hold, for requests made from now on.
    static void setBodyLimitBytes(qint64 limitBytes);

    static QNetworkAccessManager &manager();
};

} // namespace platform
