#include "platform/network/HttpTransfer.h"

#include "platform/foundation/UrlPolicy.h"
#include "platform/network/RequestAdapter.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QNetworkAccessManager>
#include <QNetworkRequest>
#include <QThread>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace platform {
namespace {

struct TransferSettings
{
    int timeoutMs = HttpClient::defaultTimeoutMs;
    int deadlineMs = HttpClient::defaultDeadlineMs;
    int timeoutCeilingMs = 0;
    qint64 bodyLimitBytes = HttpClient::defaultBodyLimitBytes;
};

TransferSettings &settings()
{
    static TransferSettings current;
    return current;
}

// A limit under the tests' ceiling; 0 (no limit) stays 0.
int capped(int limitMs)
{
    const int ceilingMs = settings().timeoutCeilingMs;
    return ceilingMs > 0 && limitMs > ceilingMs ? ceilingMs : limitMs;
}

// Set on a reply that this client aborted, so that its failure says why.
constexpr char kAbortReasonProperty[] = "abortReason";

void abortFor(QNetworkReply *reply, const QString &reason)
{
    reply->setProperty(kAbortReasonProperty, reason);
    reply->abort();
}

void failLater(const QUrl &url, QObject *context, HttpClient::Completion completion)
{
    HttpResponse response;
    response.url = url;
    response.error = QNetworkReply::ProtocolUnknownError;
    response.errorText = QStringLiteral("Unsupported URL: %1").arg(UrlPolicy::redacted(url));
    QMetaObject::invokeMethod(
        context, [response, completion = std::move(completion)]() { completion(response); }, Qt::QueuedConnection);
}

// Qt hands a redirect it does not follow (to file:, data: and the like) over as an answer; what it
// points at is an address this client never fetches.
bool redirectsOutOfTheWeb(QNetworkReply *reply)
{
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QByteArray target = reply->rawHeader("Location");
    return status >= 300 && status < 400 && !target.isEmpty()
           && !UrlPolicy::isWebUrl(reply->url().resolved(QUrl::fromEncoded(target)));
}

HttpResponse responseOf(QNetworkReply *reply)
{
    HttpResponse response;
    response.url = reply->url();
    if (redirectsOutOfTheWeb(reply)) {
        response.error = QNetworkReply::ProtocolUnknownError;
        response.errorText =
            QStringLiteral("Redirected to an unsupported address: %1").arg(UrlPolicy::redacted(reply->url()));
        return response;
    }
    response.error = reply->error();
    // Network-level errors (refused, reset, closed mid-answer, timed out) mean no usable HTTP
    // answer, even when a status line had already arrived.
    const bool transportFailure = response.error > QNetworkReply::NoError && response.error < 100;
    if (!transportFailure) {
        response.statusCode = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        response.body = reply->readAll();
        response.headers = reply->rawHeaderPairs();
    }
    if (const QVariant reason = reply->property(kAbortReasonProperty); reason.isValid()) {
        response.errorText = reason.toString();
    } else if (response.error != QNetworkReply::NoError) {
        // Qt's own error strings quote the whole address, query included.
        response.errorText = QStringLiteral("%1 (%2)").arg(UrlPolicy::redacted(reply->url()),
                                                           QString::number(int(response.error)));
        if (!response.hasHttpAnswer())
            response.errorText.prepend(QStringLiteral("Could not connect to the server: "));
    }
    return response;
}

QNetworkRequest requestFor(const QUrl &url, const HttpClient::Headers &headers, int idleMs)
{
    QNetworkRequest request(url);
    request.setTransferTimeout(capped(idleMs > 0 ? idleMs : settings().timeoutMs));
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    for (const auto &[name, value] : headers)
        request.setRawHeader(name, value);
    return request;
}

// Every field as name=value, even with an empty value, which QUrlQuery writes as a bare name; and
// "+" escaped, which QUrlQuery leaves as it is and a form reader takes for a space.
QByteArray formBody(const QUrlQuery &form)
{
    QByteArrayList fields;
    for (const auto &[name, value] : form.queryItems(QUrl::FullyEncoded))
        fields.append(name.toUtf8() + '=' + value.toUtf8());
    return fields.join('&').replace('+', "%2B");
}

// Qt carries every header along a redirect, and a 307 or 308 sends the body again: a request
// that holds credentials follows redirects within its own origin only, and one with a body follows
// a redirect to another origin only where that leaves the body behind (a 301, 302 or 303 turns it
// into a GET). A query needs no guard: the next address is the one the answer names, nothing of
// the first. Whatever is refused fails like a transport error and sends nothing there.
bool holdsCredentials(const QNetworkRequest &request)
{
    return request.hasRawHeader("Authorization");
}

bool mayFollow(const QNetworkReply *reply, const QUrl &origin, const QUrl &from, const QUrl &target, bool credentialed)
{
    if (UrlPolicy::isSameOrigin(origin, target))
        return true;
    // Qt checks a redirect's safety only when it follows redirects by itself.
    const bool lessSafe = from.scheme() == "https"_L1 && target.scheme() != "https"_L1;
    // By now Qt has chosen how it would send the next request.
    const bool resendsBody = reply->operation() != QNetworkAccessManager::GetOperation;
    return !credentialed && !lessSafe && !resendsBody;
}

void guardRedirects(QNetworkReply *reply, const QUrl &origin, bool credentialed)
{
    QObject::connect(reply, &QNetworkReply::redirected, reply,
                     [reply, origin, credentialed, from = origin](const QUrl &target) mutable {
                         if (mayFollow(reply, origin, from, target, credentialed)) {
                             from = target;
                             Q_EMIT reply->redirectAllowed();
                         } else {
                             abortFor(reply, u"%1 redirects to another site, where this request is not sent"_s.arg(
                                                 UrlPolicy::redacted(origin)));
                         }
                     });
}

// Qt's transfer timeout restarts with every byte; a deadline for the whole request is a timer of
// the reply's own, gone with it.
void limitTotalTime(QNetworkReply *reply, int totalMs)
{
    if (totalMs <= 0)
        return;
    const int limitMs = capped(totalMs);
    QTimer::singleShot(limitMs, reply, [reply, limitMs] {
        abortFor(reply, u"%1 took longer than %2 ms"_s.arg(UrlPolicy::redacted(reply->url())).arg(limitMs));
    });
}

// Qt keeps the whole answer in memory until it ends: one that announces or has buffered more than
// the limit ends at once instead.
void limitBody(QNetworkReply *reply, qint64 limitBytes)
{
    const auto check = [reply, limitBytes] {
        const qint64 announced = reply->header(QNetworkRequest::ContentLengthHeader).toLongLong();
        if (announced > limitBytes || reply->bytesAvailable() > limitBytes)
            abortFor(
                reply,
                u"The answer of %1 is larger than %2 bytes"_s.arg(UrlPolicy::redacted(reply->url())).arg(limitBytes));
    };
    QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, check);
    QObject::connect(reply, &QNetworkReply::readyRead, reply, check);
}

void track(QNetworkReply *reply, QObject *context, HttpClient::Completion completion)
{
    // Aborting emits finished; the caller is already gone, so nothing may hear of it.
    QObject::connect(context, &QObject::destroyed, reply, [reply]() {
        reply->disconnect();
        reply->abort();
        reply->deleteLater();
    });
    QObject::connect(reply, &QNetworkReply::finished, context,
                     [reply, completion = std::move(completion)]() { completion(responseOf(reply)); });
    QObject::connect(reply, &QNetworkReply::finished, reply, &QObject::deleteLater);
}

} // namespace

HttpTransfer HttpTransfer::get(const QUrl &url, const HttpClient::Headers &headers)
{
    return {url, Method::Get, {}, {}, headers};
}

HttpTransfer HttpTransfer::form(const QUrl &url, const QUrlQuery &form, const HttpClient::Headers &headers)
{
    return {url, Method::Post, QByteArrayLiteral("application/x-www-form-urlencoded"), formBody(form), headers};
}

HttpTransfer HttpTransfer::json(const QUrl &url, const QByteArray &json, const HttpClient::Headers &headers)
{
    return {url, Method::Post, QByteArrayLiteral("application/json"), json, headers};
}

void HttpTransfer::send(QNetworkAccessManager &manager, QObject *context, HttpClient::Completion completion,
                        const RequestAdapter *adapter) const
{
    Q_ASSERT(context);
    // The managers, their replies and every completion belong to the main thread.
    Q_ASSERT_X(QThread::currentThread() == QCoreApplication::instance()->thread(), "HttpTransfer",
               "called off the main thread");
    if (!UrlPolicy::isWebUrl(url)) {
        failLater(url, context, std::move(completion));
        return;
    }
    QNetworkRequest request = requestFor(url, headers, timeouts.idleMs);
    if (!contentType.isEmpty())
        request.setHeader(QNetworkRequest::ContentTypeHeader, contentType);
    if (adapter)
        request = adapter->adapt(request);
    const bool credentialed = holdsCredentials(request);
    const bool guarded = credentialed || !body.isEmpty();
    if (guarded) {
        request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::UserVerifiedRedirectPolicy);
        // Qt's decoder of compressed answers can crash on the body of a redirect it lets the caller
        // verify, so these answers come uncompressed.
        request.setRawHeader("Accept-Encoding", "identity");
    }
    QNetworkReply *reply = method == Method::Get ? manager.get(request) : manager.post(request, body);
    if (guarded)
        guardRedirects(reply, url, credentialed);
    limitTotalTime(reply, timeouts.totalMs > 0 ? timeouts.totalMs : settings().deadlineMs);
    limitBody(reply, settings().bodyLimitBytes);
    track(reply, context, std::move(completion));
}

void HttpTransfer::setTimeoutMs(int timeoutMs)
{
    settings().timeoutMs = timeoutMs;
}

void HttpTransfer::setDeadlineMs(int deadlineMs)
{
    settings().deadlineMs = deadlineMs;
}

void HttpTransfer::setTimeoutCeilingMs(int ceilingMs)
{
    settings().timeoutCeilingMs = ceilingMs;
}

void HttpTransfer::setBodyLimitBytes(qint64 limitBytes)
{
    settings().bodyLimitBytes = limitBytes;
}

} // namespace platform
