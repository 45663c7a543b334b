#include "platform/feed/XmlFeedReader.h"

#include "platform/feed/FeedText.h"
#include "platform/feed/Rfc822Date.h"
#include "platform/feed/XmlCharset.h"
#include "platform/foundation/HtmlEntities.h"

#include <QTextDocumentFragment>
#include <QXmlStreamReader>

using namespace Qt::StringLiterals;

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

// An RSS title as the plain text the lists show: feeds write it HTML-escaped ("Caf&eacute;"), in a
// CDATA section or escaped once more for the XML.
QString rssTitleText(QXmlStreamReader &xml)
{
    return decodedHtmlEntities(elementText(xml));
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

// What media elements tell beyond an RSS item's parts; an Atom entry takes its picture and, as a
// YouTube channel's entries keep it in <media:group>, its text from here.
struct MediaExtras
{
    std::optional<QString> thumbnail;      // the first <media:thumbnail>
    std::optional<QString> pictureContent; // the first <media:content> that is a picture
    std::optional<QString> description;    // the first <media:description>, as HTML
};

void readItemChildren(QXmlStreamReader &xml, FeedItem &item, MediaExtras &extras, int nesting);
void readMediaElement(QXmlStreamReader &xml, FeedItem &item, MediaExtras &extras, int nesting);

// Media elements nest (<media:group>, <media:content>) but never deeply; a hostile document
// must not drive the recursion down the stack.
constexpr int maxMediaNesting = 4;

void descend(QXmlStreamReader &xml, FeedItem &item, MediaExtras &extras, int nesting)
{
    if (nesting < maxMediaNesting)
        readItemChildren(xml, item, extras, nesting + 1);
    else
        xml.skipCurrentElement();
}

// Reads the children of one <item>, including media elements nested in <media:group>.
void readItemChildren(QXmlStreamReader &xml, FeedItem &item, MediaExtras &extras, int nesting)
{
    while (xml.readNextStartElement()) {
        const QStringView uri = xml.namespaceUri();
        const QStringView name = xml.name();
        if (uri.isEmpty()) {
            if (name == u"title")
                item.title = rssTitleText(xml);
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
        } else if (isMediaNamespace(uri)) {
            readMediaElement(xml, item, extras, nesting);
        } else {
            xml.skipCurrentElement();
        }
    }
}

bool isPicture(const QXmlStreamReader &xml)
{
    return attribute(xml, "medium"_L1).value_or(QString()) == "image"_L1
           || attribute(xml, "type"_L1).value_or(QString()).startsWith("image/"_L1);
}

// A <media:description>: plain text unless its type says HTML.
QString mediaDescriptionHtml(QXmlStreamReader &xml)
{
    const bool html = attribute(xml, "type"_L1).value_or(QString()) == "html"_L1;
    const QString text = elementText(xml);
    return html ? text : plainTextAsHtml(text.trimmed());
}

// One Media RSS element of an RSS item or an Atom entry.
void readMediaElement(QXmlStreamReader &xml, FeedItem &item, MediaExtras &extras, int nesting)
{
    const QStringView name = xml.name();
    if (name == u"content") {
        const std::optional<QString> url = attribute(xml, QLatin1StringView("url"));
        item.mediaContents.append({url});
        if (url && !extras.pictureContent && isPicture(xml))
            extras.pictureContent = url->trimmed();
        descend(xml, item, extras, nesting); // <media:content> may carry media children of its own
    } else if (name == u"group") {
        descend(xml, item, extras, nesting);
    } else if (name == u"thumbnail") {
        if (!extras.thumbnail)
            extras.thumbnail = attribute(xml, "url"_L1);
        xml.skipCurrentElement();
    } else if (name == u"description") {
        const QString description = mediaDescriptionHtml(xml);
        if (!extras.description)
            extras.description = description;
    } else if (name == u"backLinks") {
        QStringList links = readBackLinks(xml);
        if (item.mediaBackLinks)
            item.mediaBackLinks->append(links);
        else
            item.mediaBackLinks = std::move(links);
    } else {
        xml.skipCurrentElement();
    }
}

// Collects every <item> below <rss>, wherever the channel puts it, then reads on to the end so
// that a malformed tail still fails the whole document.
void readRssItems(QXmlStreamReader &xml, QList<FeedItem> &items)
{
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.namespaceUri().isEmpty() && xml.name() == u"item") {
            FeedItem item;
            MediaExtras extras; // the RSS parts say it all
            readItemChildren(xml, item, extras, 0);
            items.append(std::move(item));
        }
    }
}

// HTML elements without an end tag: an end tag written for one would count as another element.
bool isVoidHtmlElement(QStringView name)
{
    static const QStringList voidElements = {u"area"_s,   u"base"_s,  u"br"_s,    u"col"_s,  u"embed"_s,
                                             u"hr"_s,     u"img"_s,   u"input"_s, u"link"_s, u"meta"_s,
                                             u"source"_s, u"track"_s, u"wbr"_s};
    return voidElements.contains(name.toString().toLower());
}

// The markup inside an Atom xhtml construct, written back as HTML: plain element names (the
// XHTML namespace dropped), escaped text and attribute values; comments and instructions left out.
QString xhtmlMarkup(QXmlStreamReader &xml)
{
    QString html;
    for (int depth = 0; !xml.atEnd();) {
        switch (xml.readNext()) {
        case QXmlStreamReader::StartElement:
            ++depth;
            html.append(u'<').append(xml.name());
            for (const QXmlStreamAttribute &attribute : xml.attributes())
                html.append(u' ')
                    .append(attribute.name())
                    .append(u"=\""_s)
                    .append(attribute.value().toString().toHtmlEscaped())
                    .append(u'"');
            html.append(u'>');
            break;
        case QXmlStreamReader::EndElement:
            if (depth-- == 0)
                return html;
            if (!isVoidHtmlElement(xml.name()))
                html.append(u"</"_s).append(xml.name()).append(u'>');
            break;
        case QXmlStreamReader::Characters:
            html += xml.text().toString().toHtmlEscaped();
            break;
        default:
            break;
        }
    }
    return html;
}

// An Atom text construct (title, summary, content) as HTML, by its type: "html" as written,
// "xhtml" as markup, "text" (the default) escaped. Content of another media type, or held
// elsewhere (a src attribute), has no text here.
std::optional<QString> atomHtml(QXmlStreamReader &xml)
{
    const QString type = attribute(xml, "type"_L1).value_or(u"text"_s).trimmed().toLower();
    if (xml.attributes().hasAttribute("src"_L1)) {
        xml.skipCurrentElement();
        return std::nullopt;
    }
    if (type == u"html" || type == u"text/html")
        return elementText(xml);
    if (type == u"xhtml" || type == u"application/xhtml+xml")
        return xhtmlMarkup(xml);
    if (type == u"text" || type == u"text/plain")
        return elementText(xml).toHtmlEscaped();
    xml.skipCurrentElement();
    return std::nullopt;
}

// An Atom title as the plain text the lists show.
QString atomPlainText(QXmlStreamReader &xml)
{
    const QString type = attribute(xml, "type"_L1).value_or(u"text"_s).trimmed().toLower();
    const QString text = elementText(xml);
    if (type == u"html" || type == u"text/html")
        return QTextDocumentFragment::fromHtml(text).toPlainText();
    return text;
}

// One <link> of an entry: the first alternate link is the entry's page, the first enclosure its
// media, as an RSS item's link and enclosure.
void readAtomLink(QXmlStreamReader &xml, FeedItem &item)
{
    const QString rel = attribute(xml, "rel"_L1).value_or(u"alternate"_s).trimmed();
    const std::optional<QString> href = attribute(xml, "href"_L1);
    xml.skipCurrentElement();
    if (!href)
        return;
    if (rel == u"alternate" && !item.link)
        item.link = href->trimmed();
    else if (rel == u"enclosure" && !item.enclosureUrl)
        item.enclosureUrl = href->trimmed();
}

// An entry's picture, taken first as an RSS item's first media back link is: its thumbnail, else
// its picture media, else the first picture of its content. Back links of its own come first.
void addAtomPicture(FeedItem &item, const MediaExtras &extras)
{
    if (item.mediaBackLinks && !item.mediaBackLinks->isEmpty())
        return;
    std::optional<QString> picture = extras.thumbnail ? extras.thumbnail : extras.pictureContent;
    if (!picture)
        picture = firstPictureAddress(item.contentEncoded);
    if (picture && !picture->trimmed().isEmpty())
        item.mediaBackLinks = QStringList{picture->trimmed()};
}

// An <entry> as an RSS item: summary as description (the content when there is no summary, as
// many RSS feeds put the whole article there, else the media description), content as the
// encoded content, the publication date (else the last update) as the date; media elements as in
// RSS, and a picture (see addAtomPicture).
FeedItem readAtomEntry(QXmlStreamReader &xml)
{
    FeedItem item;
    MediaExtras extras;
    std::optional<QString> summary;
    QDateTime updated;
    while (xml.readNextStartElement()) {
        const QStringView uri = xml.namespaceUri();
        const QStringView name = xml.name();
        if (uri == atomNamespace) {
            if (name == u"title")
                item.title = atomPlainText(xml);
            else if (name == u"link")
                readAtomLink(xml, item);
            else if (name == u"summary")
                summary = atomHtml(xml);
            else if (name == u"content")
                item.contentEncoded = atomHtml(xml);
            else if (name == u"published")
                item.pubDate = parseRfc822Date(elementText(xml));
            else if (name == u"updated")
                updated = parseRfc822Date(elementText(xml));
            else
                xml.skipCurrentElement();
        } else if (isMediaNamespace(uri)) {
            readMediaElement(xml, item, extras, 0);
        } else {
            xml.skipCurrentElement();
        }
    }
    item.description = summary ? summary : item.contentEncoded ? item.contentEncoded : extras.description;
    addAtomPicture(item, extras);
    if (!item.pubDate.isValid())
        item.pubDate = updated;
    return item;
}

// Collects every <entry> of the feed, then reads on to the end (as for RSS).
void readAtomEntries(QXmlStreamReader &xml, QList<FeedItem> &items)
{
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.namespaceUri() == atomNamespace
            && xml.name() == u"entry")
            items.append(readAtomEntry(xml));
    }
}

FeedResult errorOf(const QXmlStreamReader &xml)
{
    return FeedResult::failure(
        QStringLiteral("Invalid feed XML at line %1: %2").arg(QString::number(xml.lineNumber()), xml.errorString()));
}

} // namespace

FeedResult XmlFeedReader::read(const QByteArray &document, const QByteArray &httpCharset)
{
    QXmlStreamReader xml;
    if (const std::optional<QString> text = XmlCharset::decodedText(document, httpCharset))
        xml.addData(*text);
    else
        xml.addData(document);
    if (!xml.readNextStartElement())
        return xml.hasError() ? errorOf(xml) : FeedResult::failure(QStringLiteral("Empty feed document"));

    FeedResult result;
    if (xml.namespaceUri().isEmpty() && xml.name() == u"rss") {
        result.kind = FeedResult::Kind::Rss;
        readRssItems(xml, result.items);
    } else if (xml.namespaceUri() == atomNamespace && xml.name() == u"feed") {
        result.kind = FeedResult::Kind::Atom;
        readAtomEntries(xml, result.items);
    } else {
        return FeedResult::failure(QStringLiteral("Not a feed: root element <%1>").arg(xml.qualifiedName()));
    }
    // A feed counts only when the whole document is well-formed.
    if (xml.hasError())
        return errorOf(xml);
    return result;
}

} // namespace platform
