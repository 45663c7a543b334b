/*
 * The shared JSON fetch behind the list clients. requestJson logs the redacted address, sends the
 * GET through the app's HTTP client, and turns the response into a JSON value or none.
 * failWithoutRequest and logAnswerWithoutPage serve requestJsonPage's no-address and no-page
 * paths.
 */
#include "listkit/JsonPageRequest.h"

#include "platform/foundation/Log.h"
#include "platform/foundation/Queues.h"
#include "platform/foundation/UrlPolicy.h"
#include "platform/json/JsonRead.h"
#include "platform/network/HttpClient.h"

using namespace Qt::StringLiterals;

void requestJson(const QUrl &address, QObject *context, std::function<void(std::optional<QJsonValue> answer)> done)
{
    // Redacted once and captured, so every log line for this request shows the same address
    // without its query.
    const QString shown = platform::UrlPolicy::redacted(address);
    platform::log(u"Requesting: "_s + shown);
    platform::HttpClient::get(address, context, [shown, done = std::move(done)](const platform::HttpResponse &response) {
        // Transport failure is checked before the status, and each failure path logs once, then
        // ends with done(none).
        if (response.isTransportFailure()) {
            platform::log(response.errorText);
            done(std::nullopt);
            return;
        }
        if (!response.isSuccess()) {
            platform::log(u"HTTP status %1 from %2"_s.arg(response.statusCode).arg(shown));
            done(std::nullopt);
            return;
        }
        std::optional<QJsonValue> answer = JsonRead::document(response.body);
        if (!answer)
            platform::log(u"The answer from %1 is not JSON"_s.arg(shown));
        done(std::move(answer));
    });
}

void failWithoutRequest(QObject *context, std::function<void(std::optional<QJsonValue> answer)> done)
{
    // Going through runOnMain keeps done out of the caller's own turn, as with a real request.
    platform::runOnMain(context, [done = std::move(done)] { done(std::nullopt); });
}

void logAnswerWithoutPage(const QUrl &address)
{
    platform::log(u"The answer from %1 holds no list"_s.arg(platform::UrlPolicy::redacted(address)));
}
