#include "platform/network/HttpClient.h"

#include "platform/network/HttpTransfer.h"
#include "platform/network/NetworkAccess.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>

namespace platform {

QNetworkAccessManager &HttpClient::manager()
{
    static QNetworkAccessManager *instance = NetworkAccess::createManager(QCoreApplication::instance());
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

} // namespace platform
