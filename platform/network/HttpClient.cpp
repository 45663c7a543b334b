/*
 * Static entry points that build a GET, form POST or JSON POST transfer and send it on one network
 * access shared by the whole application.
 */
#include "platform/network/HttpClient.h"

#include "platform/network/HttpTransfer.h"
#include "platform/network/NetworkAccess.h"

namespace platform {

NetworkAccess &HttpClient::network()
{
    // Initialised once, on the first call, and shared by every request from then on.
    static NetworkAccess &instance = NetworkAccess::forApplication();
    return instance;
}

void HttpClient::get(const QUrl &url, QObject *context, Completion completion, const Headers &headers,
                     RequestLimits limits)
{
    HttpTransfer transfer = HttpTransfer::get(url, headers);
    transfer.limits = limits;
    transfer.send(network(), context, std::move(completion));
}

void HttpClient::postForm(const QUrl &url, const QUrlQuery &form, QObject *context, Completion completion,
                          const Headers &headers, RequestLimits limits)
{
    HttpTransfer transfer = HttpTransfer::form(url, form, headers);
    transfer.limits = limits;
    transfer.send(network(), context, std::move(completion));
}

void HttpClient::postJson(const QUrl &url, const QByteArray &json, QObject *context, Completion completion,
                          const Headers &headers)
{
    // No limits are passed in here, so a JSON post goes with the transfer's own.
    HttpTransfer::json(url, json, headers).send(network(), context, std::move(completion));
}

} // namespace platform
