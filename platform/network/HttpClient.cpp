#include "platform/network/HttpClient.h"

#include "platform/foundation/UrlPolicy.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QNetworkAccessManager>
#include <QNetworkRequest>
#include <QThread>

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

QNetworkRequest requestFor(const QUrl &url, const HttpClient::Headers &headers)
{
    QNetworkRequest request(url);
    request.setTransferTimeout(timeoutSetting());
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    for (const auto &[name, value] : headers)
        request.setRawHeader(name, value);
    return request;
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

template <typename Send>
void send(const QUrl &url, QObject *context, HttpClient::Completion completion, Send sendRequest)
{
    Q_ASSERT(context);
    // The manager, its replies and every completion belong to the main thread.
    Q_ASSERT_X(QThread::currentThread() == QCoreApplication::instance()->thread(), "HttpClient", "called off the main thread");
    if (!UrlPolicy::isWebUrl(url)) {
        failLater(url, context, std::move(completion));
        return;
    }
    track(sendRequest(), context, std::move(completion));
}

} // namespace

QNetworkAccessManager &HttpClient::manager()
{
    static QNetworkAccessManager *instance = [] {
        auto *created = new QNetworkAccessManager(QCoreApplication::instance());
        created->setAutoDeleteReplies(false);
        return created;
    }();
    return *instance;
}

void HttpClient::get(const QUrl &url, QObject *context, Completion completion, const Headers &headers)
{
    send(url, context, std::move(completion), [&] { return manager().get(requestFor(url, headers)); });
}

void HttpClient::postForm(const QUrl &url, const QUrlQuery &form, QObject *context, Completion completion,
                          const Headers &headers)
{
    send(url, context, std::move(completion), [&] {
        QNetworkRequest request = requestFor(url, headers);
        request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/x-www-form-urlencoded"));
        return manager().post(request, form.toString(QUrl::FullyEncoded).toUtf8());
    });
}

void HttpClient::postJson(const QUrl &url, const QByteArray &json, QObject *context, Completion completion,
                          const Headers &headers)
{
    send(url, context, std::move(completion), [&] {
        QNetworkRequest request = requestFor(url, headers);
        request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
        return manager().post(request, json);
    });
}

void HttpClient::setTimeoutMs(int timeoutMs)
{
    timeoutSetting() = timeoutMs;
}

} // namespace platform
