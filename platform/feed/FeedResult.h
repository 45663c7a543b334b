#pragma once

#include "platform/feed/FeedItem.h"

#include <QList>
#include <QString>

namespace platform {

// What one parse of a feed gives: a failure, or a feed of one of the three kinds. Of an RSS feed
// the items are kept, in feed order; of Atom and JSON feeds only their kind.
struct FeedResult
{
    enum class Kind { Failure, Rss, Atom, Json };

    Kind kind = Kind::Failure;
    QList<FeedItem> items;   // RSS only
    QString errorText;       // Failure only; never holds the feed address's query

    static FeedResult failure(const QString &errorText) { return {Kind::Failure, {}, errorText}; }
    static FeedResult rss(QList<FeedItem> items) { return {Kind::Rss, std::move(items), {}}; }
    static FeedResult ofKind(Kind kind) { return {kind, {}, {}}; }

    bool isFailure() const { return kind == Kind::Failure; }
};

} // namespace platform
