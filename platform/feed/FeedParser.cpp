/*
 * Fetches a feed over HTTP and hands the body to the background pool. There parseDocument uses the
 * JSON reader when the body starts with an object and the XML reader otherwise.
 */
#include "platform/feed/FeedParser.h"

#include "platform/feed/JsonFeedReader.h"
#include "platform/feed/XmlFeedReader.h"
#include "platform/foundation/Queues.h"
#include "platform/network/HttpClient.h"

namespace platform {
namespace {

// The document without a UTF-8 byte-order mark and surrounding white space, when it is JSON.
std::optional<QByteArray> jsonText(const QByteArray &document)
{
    QByteArrayView view(document);
    // Only a leading BOM is stripped: BOM, spaces, then "{" becomes "{…". White space before the
    // BOM leaves the BOM first, so the text goes to the XML reader.
    if (view.startsWith("\xEF\xBB\xBF"))
        view = view.sliced(3);
    view = view.trimmed();
    if (!view.startsWith('{'))
        return std::nullopt;
    return view.toByteArray();
}

} // namespace

FeedParser::FeedParser(QUrl url)
    : m_url(std::move(url))
{
}

void FeedParser::parse(QObject *context, Completion completion) const
{
    HttpClient::get(m_url, context, [context, completion = std::move(completion)](const HttpResponse &response) {
        // A transport failure is reported from the fetch callback itself, with no background step.
        if (response.isTransportFailure()) {
            completion(FeedResult::failure(response.errorText));
            return;
        }
        runInBackground<FeedResult>(
            context, [body = response.body, charset = response.charset()]() { return parseDocument(body, charset); },
            completion);
    });
}

FeedResult FeedParser::parseDocument(const QByteArray &document, const QByteArray &httpCharset)
{
    if (const std::optional<QByteArray> json = jsonText(document))
        return JsonFeedReader::read(*json);
    return XmlFeedReader::read(document, httpCharset);
}

} // namespace platform
