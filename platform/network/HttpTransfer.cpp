#include "platform/network/HttpTransfer.h"

#include "platform/foundation/UrlPolicy.h"
#include "platform/network/RequestAdapter.h"

#include <QMetaObject>
#include <QNetworkAccessManager>
#include <QCoreApplication>
#include <QNetworkRequest>
#include <QThread>
#include <QTimer>

namespace platform {
namespace {

int &timeoutSetting()
{
    static int timeoutMs = HttpClient::defaultTimeoutMs;
    return timeoutMs;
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

HttpResponse responseOf(QNetworkReply *reply)
{
    HttpResponse response;
    response.url = reply->url();
    response.error = reply->error();
    // Network-level errors (refused, reset, closed mid-answer, timed out) mean no usable HTTP
    // answer, even when a status line had already arrived.
    const bool transportFailure = response.error > QNetworkReply::NoError && response.error < 100;
    if (!transportFailure) {
        response.statusCode = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        response.body = reply->readAll();
        response.headers = reply->rawHeaderPairs();
    }
    if (response.error != QNetworkReply::NoError) {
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
    request.setTransferTimeout(idleMs > 0 ? idleMs : timeoutSetting());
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

bool sameOrigin(const QUrl &a, const QUrl &b)
{
    return a.scheme() == b.scheme() && a.host() == b.host() && a.port() == b.port();
}

// Qt carries every header along a redirect, so credentials would reach whatever host the answer
// names: a request that holds them follows redirects within its own origin only, and fails at any
// other.
bool holdsCredentials(const QNetworkRequest &request)
{
    return request.hasRawHeader("Authorization");
}

void followRedirectsWithinOrigin(QNetworkReply *reply, const QUrl &origin)
{
    QObject::connect(reply, &QNetworkReply::redirected, reply, [reply, origin](const QUrl &target) {
        if (sameOrigin(origin, target))
            Q_EMIT reply->redirectAllowed();
        else
            reply->abort();
    });
}

// Qt's transfer timeout restarts with every byte; a deadline for the whole request is a timer of
// the reply's own, gone with it.
void limitTotalTime(QNetworkReply *reply, int totalMs)
{
    if (totalMs > 0)
        QTimer::singleShot(totalMs, reply, [reply] { reply->abort(); });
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
    if (credentialed)
        request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::UserVerifiedRedirectPolicy);
    QNetworkReply *reply = method == Method::Get ? manager.get(request) : manager.post(request, body);
    if (credentialed)
        followRedirectsWithinOrigin(reply, url);
    limitTotalTime(reply, timeouts.totalMs);
    track(reply, context, std::move(completion));
}

void HttpTransfer::setTimeoutMs(int timeoutMs)
{
    timeoutSetting() = timeoutMs;
}

} // namespace platform
