#pragma once

#include "platform/network/HttpClient.h"
#include "platform/network/RequestLimits.h"

#include <QJsonValue>
#include <QString>
#include <QUrl>
#include <functional>
#include <memory>
#include <optional>

class QObject;

namespace platform {

class HttpSession;

// Why a page did not come.
struct PageFailure
{
    enum class Reason {
        None,      // the page came
        NoAddress, // nothing was asked: the caller has no address (and says why itself)
        Transport, // no HTTP answer
        Status,    // a status the request's rule refuses
        Empty,     // no body where the page is read from text
        NotJson,   // a body that is not JSON (a bare value counts as JSON)
        NoPage,    // JSON in which the mapper found no page
    };

    Reason reason = Reason::None;
    // The console line that tells it, naming the address without its query; empty for None and
    // NoAddress.
    QString description;
    int statusCode = 0;
    // The answer refused for its status or its shape, when it was JSON.
    std::optional<QJsonValue> answer;
    // Where the answer came from (after any redirect); empty when none came.
    QUrl answerAddress;
    // The HTTP client's own error text for the answer, if it gave one.
    QString httpError;
};

// One page of a list service, fetched the one way every list fetch goes: the request told in the
// console without the address's query (keys and tokens travel there), one GET through the app's
// HTTP client (or a session of the service's own), the answer judged by the service's status rule,
// read and mapped on the background pool, and handed over once, on the main thread, in a later
// turn; dropped when the context is gone. The fields say where a service differs; the defaults are
// the common case.
class JsonPageRequest
{
public:
    // Which answers bring a page.
    enum class StatusRule {
        Success,          // 200 to 299
        BelowClientError, // any status below 400
        Any,              // every answer: an error document is read like a page
    };
    // How the request shows in the console.
    enum class Announce {
        Requesting, // "Requesting: <address>" as it is sent
        Result,     // "Result: HTTP <status>, <size> bytes" (or "Result: no response") as the answer comes
        Answered,   // "Request: <address>" as the answer (or its failure) comes
        Quiet,
    };

    template <typename Page>
    using Done = std::function<void(std::optional<Page> page, const PageFailure &failure)>;

    // No address fails the page without a request.
    explicit JsonPageRequest(std::optional<QUrl> address)
        : address(std::move(address))
    {
    }

    std::optional<QUrl> address;
    StatusRule statusRule = StatusRule::Success;
    Announce announce = Announce::Requesting;
    // Whether a failure's description goes to the console; a service that tells its failures in
    // its own words keeps it quiet.
    bool logsFailures = true;
    HttpClient::Headers headers;
    RequestLimits limits;
    // The session the request goes through, with its adapter and cookies; none sends it through
    // HttpClient. The session must outlive the request.
    HttpSession *session = nullptr;

    // The answer read as JSON and mapped (on the pool: map reads no settings); a mapper that finds
    // no page answers none.
    template <typename Page>
    void send(QObject *context, std::function<std::optional<Page>(const QJsonValue &answer)> map, Done<Page> done) const
    {
        auto page = std::make_shared<std::optional<Page>>();
        const JsonMapper mapInto = [page, map = std::move(map)](const QJsonValue &answer) {
            *page = map(answer);
            return page->has_value();
        };
        fetch(
            context,
            [rule = statusRule, mapInto](const HttpResponse &response) { return readJson(rule, response, mapInto); },
            [page, done = std::move(done)](const PageFailure &failure) { done(std::move(*page), failure); });
    }

    // For a service whose pages are not bare JSON (wrapped in a call, say): map reads the answer's
    // text itself and always finds a page; only an empty body fails.
    template <typename Page>
    void sendReadingText(QObject *context, std::function<Page(const QString &text)> map, Done<Page> done) const
    {
        auto page = std::make_shared<std::optional<Page>>();
        const TextMapper mapInto = [page, map = std::move(map)](const QString &text) { *page = map(text); };
        fetch(
            context,
            [rule = statusRule, mapInto](const HttpResponse &response) { return readText(rule, response, mapInto); },
            [page, done = std::move(done)](const PageFailure &failure) { done(std::move(*page), failure); });
    }

private:
    // Map an answer into the caller's page; the JSON one says whether it found one.
    using JsonMapper = std::function<bool(const QJsonValue &answer)>;
    using TextMapper = std::function<void(const QString &text)>;

    // What the pool makes of an answer that came: Reason::None when the page is in.
    static PageFailure readJson(StatusRule rule, const HttpResponse &response, const JsonMapper &mapInto);
    static PageFailure readText(StatusRule rule, const HttpResponse &response, const TextMapper &mapInto);
    void fetch(QObject *context, std::function<PageFailure(const HttpResponse &response)> read,
               std::function<void(const PageFailure &failure)> deliver) const;
};

} // namespace platform
