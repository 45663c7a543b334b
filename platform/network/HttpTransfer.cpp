#include "platform/network/HttpTransfer.h"

#include "platform/foundation/UrlPolicy.h"
#include "platform/network/NetworkAccess.h"
#include "platform/network/NetworkRules.h"
#include "platform/network/ReplyLimits.h"
#include "platform/network/RequestAdapter.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QThread>

using namespace Qt::StringLiterals;

namespace platform {
namespace {

void failLater(const QUrl &url, QObject *context, HttpClient::Completion completion)
{
    HttpResponse response;
    response.url = url;
    response.error = QNetworkReply::ProtocolUnknownError;
    response.errorText = QStringLiteral("Unsupported URL: %1").arg(UrlPolicy::redacted(url));
    QMetaObject::invokeMethod(
        context, [response, completion = std::move(completion)]() { completion(response); }, Qt::QueuedConnection);
}

// A redirect the reply does not follow (to file:, data:, from https to http and the like) ends it with
// the redirect's own head; what it points at is an address this client never fetches.
bool redirectsWhereItMayNotLead(QNetworkReply *reply)
{
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QByteArray target = reply->rawHeader("Location");
    return status >= 300 && status < 400 && !target.isEmpty()
           && !NetworkRules::mayLeadTo(reply->url(), reply->url().resolved(QUrl::fromEncoded(target)));
}

// What went wrong where no HTTP answer came; the limits this app enforces say so themselves.
QString transportFailureText(QNetworkReply::NetworkError error)
{
    if (error == QNetworkReply::RemoteHostClosedError)
        return u"The server closed the connection: "_s;
    return u"Could not connect to the server: "_s;
}

HttpResponse responseOf(QNetworkReply *reply)
{
    HttpResponse response;
    response.url = reply->url();
    if (redirectsWhereItMayNotLead(reply)) {
        response.error = QNetworkReply::ProtocolUnknownError;
        response.errorText =
            QStringLiteral("Redirected to an unsupported address: %1").arg(UrlPolicy::redacted(reply->url()));
        return response;
    }
    // A limit may end an answer that had all but arrived, and one cut short may look whole to Qt: both
    // are refused all the same.
    const QString limit = ReplyLimits::failureReason(reply);
    response.error = limit.isEmpty() || reply->error() != QNetworkReply::NoError
                         ? reply->error()
                         : QNetworkReply::OperationCanceledError;
    // Network-level errors (refused, reset, closed mid-answer, timed out) mean no usable HTTP
    // answer, even when a status line had already arrived.
    const bool transportFailure = response.error > QNetworkReply::NoError && response.error < 100;
    if (!transportFailure) {
        response.statusCode = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        response.body = reply->readAll();
        response.headers = reply->rawHeaderPairs();
    }
    if (!limit.isEmpty()) {
        response.errorText = limit;
    } else if (response.error != QNetworkReply::NoError) {
        // The text names the address without its query.
        response.errorText = QStringLiteral("%1 (%2)").arg(UrlPolicy::redacted(reply->url()),
                                                           QString::number(int(response.error)));
        if (!response.hasHttpAnswer())
            response.errorText.prepend(transportFailureText(response.error));
    }
    return response;
}

QNetworkRequest requestFor(const QUrl &url, const RequestLimits &limits, const HttpClient::Headers &headers)
{
    QNetworkRequest request = NetworkRules::request(url, limits);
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

// A redirect carries every header along, and a 307 or 308 sends the body again: a request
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
    // By now the reply has chosen how it would send the next request.
    const bool resendsBody = reply->operation() != QNetworkAccessManager::GetOperation;
    // The reply checks a redirect's safety by itself only where it needs nobody's leave to follow it.
    return !credentialed && !resendsBody && NetworkRules::mayLeadTo(from, target);
}

void guardRedirects(QNetworkReply *reply, const QUrl &origin, bool credentialed)
{
    QObject::connect(reply, &QNetworkReply::redirected, reply,
                     [reply, origin, credentialed, from = origin](const QUrl &target) mutable {
                         if (mayFollow(reply, origin, from, target, credentialed)) {
                             from = target;
                             Q_EMIT reply->redirectAllowed();
                         } else {
                             ReplyLimits::abort(reply,
                                                u"%1 redirects to another site, where this request is not sent"_s.arg(
                                                    UrlPolicy::redacted(origin)));
                         }
                     });
}

void track(QNetworkReply *reply, QObject *context, HttpClient::Completion completion)
{
    // The caller is gone, so nothing may hear of the reply's end.
    QObject::connect(context, &QObject::destroyed, reply, [reply, context]() {
        reply->disconnect(context);
        NetworkAccess::drop(reply);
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

void HttpTransfer::send(NetworkAccess &network, QObject *context, HttpClient::Completion completion,
                        const RequestAdapter *adapter) const
{
    Q_ASSERT(context);
    // The client's accesses, their replies and every completion belong to the main thread.
    Q_ASSERT_X(QThread::currentThread() == QCoreApplication::instance()->thread(), "HttpTransfer",
               "called off the main thread");
    if (!NetworkRules::isFetchable(url)) {
        failLater(url, context, std::move(completion));
        return;
    }
    QNetworkRequest request = requestFor(url, limits, headers);
    if (!contentType.isEmpty())
        request.setHeader(QNetworkRequest::ContentTypeHeader, contentType);
    if (adapter)
        request = adapter->adapt(request);
    const bool credentialed = holdsCredentials(request);
    const bool guarded = credentialed || !body.isEmpty();
    if (guarded)
        request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::UserVerifiedRedirectPolicy);
    QNetworkReply *reply = method == Method::Get ? network.get(request) : network.post(request, body);
    if (guarded)
        guardRedirects(reply, url, credentialed);
    track(reply, context, std::move(completion));
}

} // namespace platform
