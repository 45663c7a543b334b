/*
 * Sends one GET for a page and turns its answer into a single PageFailure handed to the caller.
 * fetch picks the session or HttpClient, logs the request as announce says, and waits for the
 * answer. A transport failure is handed over at once. Any other answer goes to read on the
 * background pool, and its result is handed over after that. readJson and readText apply the
 * status rule first, then parse or map, and return a default PageFailure (Reason::None) when the
 * page is in.
 */
#include "platform/network/JsonPageRequest.h"

#include "platform/foundation/Log.h"
#include "platform/foundation/Queues.h"
#include "platform/foundation/UrlPolicy.h"
#include "platform/json/JsonRead.h"
#include "platform/network/HttpSession.h"

using namespace Qt::StringLiterals;

namespace platform {
namespace {

PageFailure failure(PageFailure::Reason reason, const QString &description, const HttpResponse &response,
                    std::optional<QJsonValue> answer = std::nullopt)
{
    // The reason and description come from the caller; the status, address and error text are
    // copied from the answer as it came.
    return {reason, description, response.statusCode, std::move(answer), response.url, response.errorText};
}

// The failure of an answer the rule refuses; Reason::None when it may bring a page.
PageFailure refusedStatus(JsonPageRequest::StatusRule rule, const HttpResponse &response)
{
    using Rule = JsonPageRequest::StatusRule;
    // For example, under BelowClientError a 302 passes and a 404 is refused; Any never refuses.
    const bool refused = (rule == Rule::Success && !response.isSuccess())
                         || (rule == Rule::BelowClientError && response.statusCode >= 400);
    // A default PageFailure has an empty description, so handOver logs nothing for it.
    if (!refused)
        return {};
    return failure(PageFailure::Reason::Status,
                   u"HTTP status %1 from %2"_s.arg(response.statusCode).arg(UrlPolicy::redacted(response.url)),
                   response);
}

QString resultLine(const HttpResponse &response)
{
    if (response.isTransportFailure())
        return u"Result: no response"_s;
    return u"Result: HTTP %1, %2 bytes"_s.arg(response.statusCode).arg(response.body.size());
}

} // namespace

PageFailure JsonPageRequest::readJson(StatusRule rule, const HttpResponse &response, const JsonMapper &mapInto)
{
    // Parsed before the status check so that a refused answer still carries its JSON.
    std::optional<QJsonValue> answer = JsonRead::document(response.body);
    if (PageFailure refused = refusedStatus(rule, response); refused.reason != PageFailure::Reason::None) {
        refused.answer = std::move(answer);
        return refused;
    }
    const QString shown = UrlPolicy::redacted(response.url);
    if (!answer)
        return failure(PageFailure::Reason::NotJson, u"The answer from %1 is not JSON"_s.arg(shown), response);
    // mapInto stores the page in the shared optional that send hands to done; false means the
    // mapper found none.
    if (!mapInto(*answer)) {
        return failure(PageFailure::Reason::NoPage, u"The answer from %1 holds no list"_s.arg(shown), response,
                       std::move(answer));
    }
    return {};
}

PageFailure JsonPageRequest::readText(StatusRule rule, const HttpResponse &response, const TextMapper &mapInto)
{
    // The status is judged before emptiness, so an empty body with a refused status reports
    // Status, not Empty.
    if (PageFailure refused = refusedStatus(rule, response); refused.reason != PageFailure::Reason::None)
        return refused;
    if (response.body.isEmpty()) {
        return failure(PageFailure::Reason::Empty,
                       u"The answer from %1 is empty"_s.arg(UrlPolicy::redacted(response.url)), response);
    }
    // The text mapper always yields a page, so nothing after this can fail.
    mapInto(response.text());
    return {};
}

void JsonPageRequest::fetch(QObject *context, std::function<PageFailure(const HttpResponse &)> read,
                            std::function<void(const PageFailure &)> deliver) const
{
    // logsFailures and deliver are copied in, so the request object need not live until the answer
    // comes.
    const auto handOver = [logsFailures = logsFailures, deliver = std::move(deliver)](const PageFailure &failure) {
        if (logsFailures && !failure.description.isEmpty())
            log(failure.description);
        deliver(failure);
    };
    if (!address) {
        // NoAddress has no description, so nothing is logged even when logsFailures is set; the
        // handover still waits for a later turn.
        runOnMain(context, [handOver] { handOver({PageFailure::Reason::NoAddress, {}, 0, {}, {}, {}}); });
        return;
    }
    if (announce == Announce::Requesting)
        log(u"Requesting: "_s + UrlPolicy::redacted(*address));
    // The address is redacted once, when the request is sent, and reused for the Answered line.
    HttpClient::Completion answered = [announce = announce, shown = UrlPolicy::redacted(*address), context,
                                       read = std::move(read), handOver](const HttpResponse &response) {
        if (announce == Announce::Result)
            log(resultLine(response));
        else if (announce == Announce::Answered)
            log(u"Request: "_s + shown);
        // With no HTTP answer there is nothing to read, so the pool is skipped and the client's
        // error text becomes the description.
        if (response.isTransportFailure()) {
            handOver(failure(PageFailure::Reason::Transport, response.errorText, response));
            return;
        }
        runInBackground<PageFailure>(
            context, [read, response] { return read(response); }, handOver);
    };
    // Both paths take the same completion, headers and limits.
    if (session)
        session->get(*address, context, std::move(answered), headers, limits);
    else
        HttpClient::get(*address, context, std::move(answered), headers, limits);
}

} // namespace platform
