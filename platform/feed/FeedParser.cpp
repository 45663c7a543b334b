#include "platform/feed/FeedParser.h"

#include "platform/feed/XmlFeedReader.h"
#include "platform/foundation/Queues.h"
#include "platform/network/HttpClient.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace platform {
namespace {

// A JSON Feed names its version as an address on the format's own site.
FeedResult readJsonFeed(const QByteArray &document)
{
    QJsonParseError error;
    const QJsonDocument json = QJsonDocument::fromJson(document, &error);
    if (error.error != QJsonParseError::NoError)
        return FeedResult::failure(QStringLiteral("Invalid feed JSON: %1").arg(error.errorString()));
    const QString version = json.object().value(QLatin1String("version")).toString();
    if (!version.startsWith(QLatin1String("https://jsonfeed.org/version/")))
        return FeedResult::failure(QStringLiteral("Not a JSON feed"));
    return FeedResult::ofKind(FeedResult::Kind::Json);
}

// The document without a UTF-8 byte-order mark and surrounding white space, when it is JSON.
std::optional<QByteArray> jsonText(const QByteArray &document)
{
    QByteArrayView view(document);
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
        if (response.isTransportFailure()) {
            completion(FeedResult::failure(response.errorText));
            return;
        }
        runInBackground<FeedResult>(
            context, [body = response.body]() { return parseDocument(body); }, completion);
    });
}

FeedResult FeedParser::parseDocument(const QByteArray &document)
{
    if (const std::optional<QByteArray> json = jsonText(document))
        return readJsonFeed(*json);
    return XmlFeedReader::read(document);
}

} // namespace platform
