/*
 * Parses feed dates in the RFC 822 form, with ISO 8601 as a fallback, and returns them in local
 * time. Text that reads as neither gives an invalid QDateTime.
 */
#include "platform/feed/Rfc822Date.h"

#include <QRegularExpression>
#include <QTimeZone>

namespace platform {
namespace {

int monthNumber(QStringView name)
{
    static const QStringList months = {"jan", "feb", "mar", "apr", "may", "jun",
                                       "jul", "aug", "sep", "oct", "nov", "dec"};
    // Matches on the first three letters in any case, so "September" gives 9. An unknown name
    // gives 0, which later makes the date invalid.
    return months.indexOf(name.left(3).toString().toLower()) + 1; // 0 when unknown
}

// Seconds east of UTC for a zone as RSS writes it. Military letters and unknown names count as
// UTC, as the mail standard says to treat them.
int offsetSeconds(QStringView zone)
{
    if (zone.isEmpty())
        return 0;
    if (zone.front() == u'+' || zone.front() == u'-') {
        const int hours = zone.mid(1, 2).toInt();
        const int minutes = zone.mid(3, 2).toInt();
        // "+0530" gives 5·3600 + 30·60 = 19800; "-0800" gives -28800.
        const int seconds = hours * 3600 + minutes * 60;
        return zone.front() == u'-' ? -seconds : seconds;
    }
    static const QHash<QString, int> namedHours = {{"EST", -5}, {"EDT", -4}, {"CST", -6}, {"CDT", -5},
                                                   {"MST", -7}, {"MDT", -6}, {"PST", -8}, {"PDT", -7}};
    return namedHours.value(zone.toString().toUpper(), 0) * 3600;
}

int fullYear(QStringView digits)
{
    const int year = digits.toInt();
    if (digits.size() > 2)
        return year;
    // Two-digit years below 50 fall in the 2000s (49 gives 2049), the rest in the 1900s (50 gives
    // 1950).
    return year < 50 ? 2000 + year : 1900 + year;
}

} // namespace

QDateTime parseRfc822Date(const QString &text)
{
    static const QRegularExpression pattern(
        QStringLiteral(R"(^\s*(?:[A-Za-z]+,?\s*)?(\d{1,2})\s+([A-Za-z]{3,})\.?\s+(\d{2}|\d{4})\s+)"
                       R"((\d{1,2}):(\d{2})(?::(\d{2}))?\s*([+-]\d{4}|[A-Za-z]{1,5})?\s*$)"));
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch()) {
        const QDateTime iso = QDateTime::fromString(text.trimmed(), Qt::ISODate);
        return iso.isValid() ? iso.toLocalTime() : QDateTime();
    }
    const QDate date(fullYear(match.capturedView(3)), monthNumber(match.capturedView(2)),
                     match.capturedView(1).toInt());
    // Absent seconds capture as empty text, which toInt reads as 0.
    const QTime time(match.capturedView(4).toInt(), match.capturedView(5).toInt(), match.capturedView(6).toInt());
    // A day past the month's end, an unknown month name or an hour over 23 lands here and gives an
    // invalid result.
    if (!date.isValid() || !time.isValid())
        return {};
    const QDateTime moment(date, time, QTimeZone(offsetSeconds(match.capturedView(7))));
    return moment.toLocalTime();
}

} // namespace platform
