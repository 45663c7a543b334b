/*
 * Decides whether a feed's bytes must be decoded here before the XML reader sees them. A
 * byte-order mark, or a prolog naming a character set Qt knows, leaves decoding to the reader.
 * Otherwise the bytes are decoded here in a known HTTP charset that is not UTF-8, or, when the
 * prolog names an unknown set, in that HTTP charset or UTF-8.
 */
#include "platform/feed/XmlCharset.h"

#include "platform/foundation/Log.h"

#include <QRegularExpression>
#include <QStringDecoder>

using namespace Qt::StringLiterals;

namespace platform {
namespace {

bool startsWithByteOrderMark(const QByteArray &document)
{
    // These are the UTF-8, UTF-16 big-endian and UTF-16 little-endian marks, which the XML reader
    // recognises on its own.
    return document.startsWith("\xEF\xBB\xBF") || document.startsWith("\xFE\xFF") || document.startsWith("\xFF\xFE");
}

// The encoding named in the XML declaration, empty when there is none.
QByteArray prologEncoding(const QByteArray &document)
{
    // Only a name that starts with a letter and goes on in letters, digits, ".", "_" or "-"
    // matches; any other name gives no match and counts as no declaration.
    const QRegularExpression declaration(uR"(^<\?xml\s[^>]*?\bencoding\s*=\s*["']([A-Za-z][A-Za-z0-9._-]*)["'])"_s);
    // The declaration is short and ASCII; only its start is looked at.
    const QRegularExpressionMatch match = declaration.match(QString::fromLatin1(document.left(200)));
    return match.hasMatch() ? match.captured(1).toLatin1() : QByteArray();
}

QString decoded(const QByteArray &document, const QByteArray &charset)
{
    QStringDecoder decoder(charset.constData());
    return decoder.decode(document);
}

bool isKnown(const QByteArray &charset)
{
    return !charset.isEmpty() && QStringDecoder(charset.constData()).isValid();
}

bool isUtf8(const QByteArray &charset)
{
    return QStringConverter::encodingForName(charset.constData()) == QStringConverter::Utf8;
}

} // namespace

std::optional<QString> XmlCharset::decodedText(const QByteArray &document, const QByteArray &httpCharset)
{
    if (startsWithByteOrderMark(document))
        return std::nullopt;
    const QByteArray named = prologEncoding(document);
    if (isKnown(named))
        return std::nullopt;
    // Example: with a prolog naming "x-unknown" and an HTTP charset of ISO-8859-1, the text is
    // decoded as ISO-8859-1; with no HTTP charset, as UTF-8.
    const QByteArray fallback = isKnown(httpCharset) ? httpCharset : "UTF-8"_ba;
    if (!named.isEmpty()) {
        log(u"The feed names the unknown character set \"%1\": it is read as %2"_s.arg(QString::fromLatin1(named),
                                                                                       QString::fromLatin1(fallback)));
        return decoded(document, fallback);
    }
    // The reader reads UTF-8 itself, and so tells badly encoded bytes apart.
    if (!isKnown(httpCharset) || isUtf8(httpCharset))
        return std::nullopt;
    return decoded(document, httpCharset);
}

} // namespace platform
