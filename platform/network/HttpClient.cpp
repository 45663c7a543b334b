#include "platform/network/HttpClient.h"

#include "platform/network/HttpTransfer.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>

namespace platform {

QNetworkAccessManager &HttpClient::manager()
{
    static QNetworkAccessManager *instance = [] {
        auto *created = new QNetworkAccessManager(QCoreApplication::instance());
        created->setAutoDeleteReplies(false);
        return created;
    }();
    return *instance;
}

void HttpClient::get(const QUrl &url, QObject *context, Completion completion, const Headers &headers,
                     Timeouts timeouts)
{
    HttpTransfer transfer = HttpTransfer::get(url, headers);
    transfer.timeouts = timeouts;
    transfer.send(manager(), context, std::move(completion));
}

void HttpClient::postForm(const QUrl &url, const QUrlQuery &form, QObject *context, Completion completion,
                          const Headers &headers, Timeouts timeouts)
{
    HttpTransfer transfer = HttpTransfer::form(url, form, headers);
    transfer.timeouts = timeouts;
    transfer.send(manager(), context, std::move(completion));
}

void HttpClient::postJson(const QUrl &url, const QByteArray &json, QObject *context, Completion completion,
                          const Headers &headers)
{
    HttpTransfer::json(url, json, headers).send(manager(), context, std::move(completion));
}

void HttpClient::setTimeoutMs(int timeoutMs)
{
    HttpTransfer::setTimeoutMs(timeoutMs);
}

void HttpClient::setDeadlineMs(int deadlineMs)
{
    HttpTransfer::setDeadlineMs(deadlineMs);
}

void HttpClient::setTimeoutCeilingMs(int ceilingMs)
{
    HttpTransfer::setTimeoutCeilingMs(ceilingMs);
}

void HttpClient::setBodyLimitBytes(qint64 limitBytes)
{
    HttpTransfer::setBodyLimitBytes(limitBytes);
}

} // namespace platform
