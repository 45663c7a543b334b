#pragma once

#include "platform/feed/FeedItem.h"

#include <QList>
#include <QString>

namespace platform {

// What one parse of a feed gives: a failure, or a feed of one of the three kinds with its items
// (RSS items, Atom entries or JSON Feed items, all as FeedItem), in feed order.
struct FeedResult
{
    enum class Kind { Failure, Rss, Atom, Json };

    Kind kind = Kind::Failure;
    QList<FeedItem> items; // empty for a failure
    QString errorText;     // Failure only; never holds the feed address's query

    static FeedResult failure(const QString &errorText) { return {Kind::Failure, {}, errorText}; }
    static FeedResult feed(Kind kind, QList<FeedItem> items) { return {kind, std::move(items), {}}; }

    bool isFailure() const { return kind == Kind::Failure; }
};

} // namespace platform
