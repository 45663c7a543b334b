#pragma once

#include "articles/wordpress/RecordType.h"
#include "listkit/records/RequestParams.h"
#include "listkit/records/WPAbstract.h"

#include <QJsonValue>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

class QObject;

// What a provider made of one answer: the records, and the requests that complete them later.
struct ParsedContent
{
    WPRecordList records;
    // Sent on the main thread just before the records are handed over (the network layer only
    // works there); each takes the caller's context, so it is dropped with the caller.
    QList<std::function<void(QObject *context)>> followUps;
};

// A WordPress back end: builds the request address and maps its JSON answer into records.
// Providers hold no state: the address is made on the main thread, the answer mapped on a
// background thread.
class ContentProvider
{
public:
    virtual ~ContentProvider() = default;

    // The complete request address, or none for a record type the provider does not serve.
    virtual std::optional<QString> requestUrl(const QString &site, RecordType type,
                                              const RequestParams &params) const = 0;
    // The records of an answer (an empty list when the answer has the wrong shape), or none for a
    // record type the provider does not serve.
    virtual std::optional<ParsedContent> parseRequest(const QJsonValue &json, RecordType type) const = 0;

protected:
    // "&page=", then the category, search and tag filters under the given names, each only when
    // set (an empty text counts as set). Values go in unchanged: the caller has encoded them.
    static QString postFilters(const RequestParams &params, const QString &categoryName, const QString &tagName);
};
