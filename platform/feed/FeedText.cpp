/*
 * Text helpers for feed items: escaping plain text into HTML, finding the first picture address in
 * HTML, and cutting an HTML text's readable start to about one line.
 */
#include "platform/feed/FeedText.h"

#include "platform/foundation/HtmlEntities.h"

#include <QRegularExpression>
#include <QTextDocumentFragment>

using namespace Qt::StringLiterals;

namespace platform {
namespace {
// About a line of a list cell; the cut falls between words.
constexpr qsizetype textStartLength = 80;
} // namespace

QString plainTextAsHtml(const QString &text)
{
    return text.toHtmlEscaped().replace(u'\n', u"<br>"_s);
}

std::optional<QString> firstPictureAddress(const std::optional<QString> &html)
{
    if (!html)
        return std::nullopt;
    // Only quoted src values match. One of the two capture groups is always empty, so joining both
    // gives the value found.
    static const QRegularExpression picture(uR"re(<img\b[^>]*?\ssrc\s*=\s*(?:"([^"]*)"|'([^']*)'))re"_s,
                                            QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = picture.match(*html);
    if (!match.hasMatch())
        return std::nullopt;
    const QString address = decodedHtmlAttribute(match.captured(1) + match.captured(2)).trimmed();
    return address.isEmpty() ? std::nullopt : std::optional(address);
}

std::optional<QString> textStart(const std::optional<QString> &html)
{
    if (!html)
        return std::nullopt;
    // Pictures read as object marks; a title has no use for them.
    const QString text =
        QTextDocumentFragment::fromHtml(*html).toPlainText().remove(QChar::ObjectReplacementCharacter).simplified();
    if (text.isEmpty())
        return std::nullopt;
    if (text.size() <= textStartLength)
        return text;
    // Cuts at the last space at or before index 80. A 100-character text whose last such space is
    // at index 75 keeps 75 characters plus an ellipsis; with no such space it cuts at 80.
    const qsizetype lastSpace = text.lastIndexOf(u' ', textStartLength);
    return text.left(lastSpace > 0 ? lastSpace : textStartLength) + u'\u2026';
}

} // namespace platform
