#pragma once

#include "platform/feed/FeedResult.h"

#include <QByteArray>

namespace platform {

// Reads an XML feed: RSS 2.0 with its items, or Atom with its entries mapped onto the same items.
// The character set comes from XmlCharset; QXmlStreamReader never fetches a DTD and leaves
// external entities unexpanded.
class XmlFeedReader
{
public:
    static FeedResult read(const QByteArray &document, const QByteArray &httpCharset = {});
};

} // namespace platform
