#include "platform/feed/XmlFeedReader.h"

#include "platform/feed/Rfc822Date.h"

#include <QXmlStreamReader>

namespace platform {
namespace {

const QString atomNamespace = QStringLiteral("http://www.w3.org/2005/Atom");
const QString contentNamespace = QStringLiteral("http://purl.org/rss/1.0/modules/content/");

// Media RSS is declared both with and without the trailing slash in the wild.
bool isMediaNamespace(QStringView uri)
{
    return uri == u"http://search.yahoo.com/mrss/" || uri == u"http://search.yahoo.com/mrss";
}

QString elementText(QXmlStreamReader &xml)
{
    return xml.readElementText(QXmlStreamReader::IncludeChildElements);
}

std::optional<QString> attribute(const QXmlStreamReader &xml, QLatin1StringView name)
{
    const QXmlStreamAttributes attributes = xml.attributes();
    if (!attributes.hasAttribute(name))
        return std::nullopt;
    return attributes.value(name).toString();
}

QStringList readBackLinks(QXmlStreamReader &xml)
{
    QStringList links;
    while (xml.readNextStartElement()) {
        if (isMediaNamespace(xml.namespaceUri()) && xml.name() == u"backLink")
            links.append(elementText(xml).trimmed());
        else
            xml.skipCurrentElement();
    }
    return links;
}

void readItemChildren(QXmlStreamReader &xml, FeedItem &item, int nesting);

// Media elements nest (<media:group>, <media:content>) but never deeply; a hostile document
// must not drive the recursion down the stack.
constexpr int maxMediaNesting = 4;

void descend(QXmlStreamReader &xml, FeedItem &item, int nesting)
{
    if (nesting < maxMediaNesting)
        readItemChildren(xml, item, nesting + 1);
    else
        xml.skipCurrentElement();
}

// Reads the children of one <item>, including media elements nested in <media:group>.
void readItemChildren(QXmlStreamReader &xml, FeedItem &item, int nesting)
{
    while (xml.readNextStartElement()) {
        const QStringView uri = xml.namespaceUri();
        const QStringView name = xml.name();
        if (uri.isEmpty()) {
            if (name == u"title")
                item.title = elementText(xml);
            else if (name == u"link")
                item.link = elementText(xml).trimmed();
            else if (name == u"description")
                item.description = elementText(xml);
            else if (name == u"pubDate")
                item.pubDate = parseRfc822Date(elementText(xml));
            else if (name == u"enclosure") {
                item.enclosureUrl = attribute(xml, QLatin1StringView("url"));
                xml.skipCurrentElement();
            } else
                xml.skipCurrentElement();
        } else if (uri == contentNamespace && name == u"encoded") {
            item.contentEncoded = elementText(xml);
        } else if (isMediaNamespace(uri) && name == u"content") {
            item.mediaContents.append({attribute(xml, QLatin1StringView("url"))});
            descend(xml, item, nesting); // <media:content> may carry media children of its own
        } else if (isMediaNamespace(uri) && name == u"group") {
            descend(xml, item, nesting);
        } else if (isMediaNamespace(uri) && name == u"backLinks") {
            QStringList links = readBackLinks(xml);
            if (item.mediaBackLinks)
                item.mediaBackLinks->append(links);
            else
                item.mediaBackLinks = std::move(links);
        } else {
            xml.skipCurrentElement();
        }
    }
}

// Collects every <item> below <rss>, wherever the channel puts it, then reads on to the end so
// that a malformed tail still fails the whole document.
void readRssItems(QXmlStreamReader &xml, QList<FeedItem> &items)
{
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.namespaceUri().isEmpty()
            && xml.name() == u"item") {
            FeedItem item;
            readItemChildren(xml, item, 0);
            items.append(std::move(item));
        }
    }
}

FeedResult errorOf(const QXmlStreamReader &xml)
{
    return FeedResult::failure(QStringLiteral("Invalid feed XML at line %1: %2")
                                   .arg(QString::number(xml.lineNumber()), xml.errorString()));
}

} // namespace

FeedResult XmlFeedReader::read(const QByteArray &document)
{
    QXmlStreamReader xml(document);
    if (!xml.readNextStartElement())
        return xml.hasError() ? errorOf(xml) : FeedResult::failure(QStringLiteral("Empty feed document"));

    FeedResult result;
    if (xml.namespaceUri().isEmpty() && xml.name() == u"rss") {
        result.kind = FeedResult::Kind::Rss;
        readRssItems(xml, result.items);
    } else if (xml.namespaceUri() == atomNamespace && xml.name() == u"feed") {
        result.kind = FeedResult::Kind::Atom;
        while (!xml.atEnd())
            xml.readNext();
    } else {
        return FeedResult::failure(QStringLiteral("Not a feed: root element <%1>").arg(xml.qualifiedName()));
    }
    // A feed counts only when the whole document is well-formed.
    if (xml.hasError())
        return errorOf(xml);
    return result;
}

} // namespace platform
