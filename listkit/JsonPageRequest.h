#pragma once

#include <QJsonValue>
#include <QUrl>
#include <functional>
#include <optional>

class QObject;

// One page of a JSON list service, fetched as every list client fetches it: a console line
// "Requesting: <address>" without the address's query (keys and tokens travel there), a GET
// through the app's HTTP client, a status from 200 to 299, the body read as JSON (a bare value
// counts). done runs once, on the main thread, in a later turn, and is dropped with context: with
// the answer, or with none after the failure has been logged.
void requestJson(const QUrl &address, QObject *context, std::function<void(std::optional<QJsonValue> answer)> done);

// The console line for a readable answer that holds no page.
void logAnswerWithoutPage(const QUrl &address);

// done(none) once, in a later turn, without a request; dropped when context is gone.
void failWithoutRequest(QObject *context, std::function<void(std::optional<QJsonValue> answer)> done);

// As requestJson, with the answer mapped to a page. An answer the mapper finds no page in (none)
// is logged and handed on as a failure, and so is no address (the caller logs why it has none):
// the caller hears back once either way.
template <typename Page>
void requestJsonPage(const std::optional<QUrl> &address, QObject *context,
                     std::optional<Page> (*map)(const QJsonValue &answer),
                     std::function<void(std::optional<Page> page)> done)
{
    auto mapAnswer = [address, map, done = std::move(done)](std::optional<QJsonValue> answer) {
        std::optional<Page> page = answer ? map(*answer) : std::nullopt;
        if (answer && !page)
            logAnswerWithoutPage(*address); // an answer came, so there was an address
        done(std::move(page));
    };
    if (address)
        requestJson(*address, context, std::move(mapAnswer));
    else
        failWithoutRequest(context, std::move(mapAnswer));
}
