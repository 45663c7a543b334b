// A feed document as it came over the wire (RSS, Atom or JSON Feed, in the charset its prolog
// names), and the picture the feed list finds for each item.
#include "FuzzInput.h"
#include "listkit/text/FeedItemImageUrl.h"
#include "platform/feed/FeedParser.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const platform::FeedResult result = platform::FeedParser::parseDocument(FuzzInput::bytes(data, size));
    for (const platform::FeedItem &item : result.items)
        feedItemImageUrl(item);
    return 0;
}
