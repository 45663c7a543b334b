/*
 * Compiles the pattern, then collects each whole match from a global match over the text.
 */
#include "listkit/text/RegexMatches.h"

#include "platform/foundation/Log.h"

#include <QRegularExpression>

QStringList regexMatches(const QString &pattern, const std::optional<QString> &text)
{
    const QRegularExpression expression(pattern);
    if (!expression.isValid()) {
        platform::log(QStringLiteral("invalid regex: ") + expression.errorString());
        return {};
    }
    // The pattern is checked before the text, so a bad pattern is logged even when no text is
    // given.
    if (!text)
        return {};
    QStringList matches;
    for (auto iterator = expression.globalMatch(*text); iterator.hasNext();)
        matches.append(iterator.next().captured(0));
    return matches;
}
