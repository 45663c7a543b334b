#include "social/model/TwitterDateText.h"

#include "listkit/text/DateText.h"

#include <QLocale>
#include <QRegularExpression>
#include <QTimeZone>

std::optional<QString> twitterDateText(const QJsonValue &value)
{
    if (!value.isString())
        return std::nullopt;
    const QString text = value.toString();
    // The offset sits between the time and the year, where no date format of the locale reads it.
    static const QRegularExpression form(
        QStringLiteral(R"(^(\S+ \S+ \d{2} \d{2}:\d{2}:\d{2}) ([+-])(\d{2})(\d{2}) (\d{4})$)"));
    const QRegularExpressionMatch match = form.match(text);
    if (!match.hasMatch())
        return text;
    // The API writes English day and month names whatever the device's language.
    QDateTime moment = QLocale::c().toDateTime(match.captured(1) + u' ' + match.captured(5),
                                               QStringLiteral("ddd MMM dd HH:mm:ss yyyy"));
    if (!moment.isValid())
        return text;
    const int offsetSeconds = (match.captured(2) == u'-' ? -1 : 1)
                              * (match.captured(3).toInt() * 3600 + match.captured(4).toInt() * 60);
    moment.setTimeZone(QTimeZone(offsetSeconds));
    return displayDateText(moment);
}
