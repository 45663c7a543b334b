/*
 * Turns dates from JSON answers into display text. A number becomes a UTC moment directly. A text
 * goes to one of three hand-written readers, chosen by the characters it holds; each reads
 * "yyyy-MM-ddTHH:mm:ss" through readDateAndTime, then its own tail, and turns any zone offset into
 * UTC. displayDateText shows the moment in the device's zone, and a text no reader accepts is
 * returned as it came.
 */
#include "listkit/text/DateText.h"

#include <QLocale>
#include <cmath>

namespace {

// The locale's long time format without its zone name ("h:mm:ss AP t" gives "h:mm:ss AP").
QString timeWithSecondsFormat(const QLocale &locale)
{
    // Quote marks toggle quoted, so a 't' inside literal text is kept; the quote marks themselves
    // are kept as well, since the format needs them.
    const QString longFormat = locale.timeFormat(QLocale::LongFormat);
    QString format;
    bool quoted = false;
    for (const QChar character : longFormat) {
        if (character == QLatin1Char('\''))
            quoted = !quoted;
        if (quoted || character != QLatin1Char('t'))
            format.append(character);
    }
    // Removing the zone letter leaves the space before it; trimming drops that space at the ends.
    return format.trimmed();
}

// Reads exactly `count` digits at `position`, moving past them.
std::optional<int> digits(QStringView text, qsizetype &position, int count)
{
    if (position + count > text.size())
        return std::nullopt;
    int value = 0;
    for (int index = 0; index < count; ++index) {
        const QChar character = text[position + index];
        // isDigit is also true for digits of other scripts. The upper bound keeps only '0' to '9',
        // whose code minus '0' is their value.
        if (!character.isDigit() || character.unicode() > '9')
            return std::nullopt;
        value = value * 10 + (character.unicode() - '0');
    }
    position += count;
    return value;
}

bool expect(QStringView text, qsizetype &position, char character)
{
    if (position >= text.size() || text[position] != QLatin1Char(character))
        return false;
    ++position;
    return true;
}

// "yyyy-MM-ddTHH:mm:ss" at the start of text.
std::optional<QDateTime> readDateAndTime(QStringView text, qsizetype &position, Qt::TimeSpec timeSpec)
{
    const auto year = digits(text, position, 4);
    if (!year || !expect(text, position, '-'))
        return std::nullopt;
    const auto month = digits(text, position, 2);
    if (!month || !expect(text, position, '-'))
        return std::nullopt;
    const auto day = digits(text, position, 2);
    if (!day || !expect(text, position, 'T'))
        return std::nullopt;
    const auto hour = digits(text, position, 2);
    if (!hour || !expect(text, position, ':'))
        return std::nullopt;
    const auto minute = digits(text, position, 2);
    if (!minute || !expect(text, position, ':'))
        return std::nullopt;
    const auto second = digits(text, position, 2);
    if (!second)
        return std::nullopt;
    // Out-of-range parts such as month 13 or hour 24 make an invalid QDate or QTime, and the text
    // is rejected.
    const QDate date(*year, *month, *day);
    const QTime time(*hour, *minute, *second);
    if (!date.isValid() || !time.isValid())
        return std::nullopt;
    return QDateTime(date, time, timeSpec);
}

// A zone designator filling the rest of the text: "Z", "+HH:MM", "+HHMM" or "+HH" (or "-").
std::optional<int> readOffsetSeconds(QStringView text, qsizetype position)
{
    // Only a lone "Z" as the rest of the text counts as UTC; "Z" followed by more fails at the
    // sign test.
    if (text.mid(position) == QLatin1String("Z"))
        return 0;
    if (position >= text.size())
        return std::nullopt;
    const QChar sign = text[position++];
    if (sign != QLatin1Char('+') && sign != QLatin1Char('-'))
        return std::nullopt;
    const auto hours = digits(text, position, 2);
    if (!hours)
        return std::nullopt;
    int minutes = 0;
    if (position < text.size()) {
        // The colon is optional, so "+05:30" and "+0530" both read 5 * 3600 + 30 * 60 = 19800
        // seconds.
        expect(text, position, ':');
        const auto readMinutes = digits(text, position, 2);
        // Anything after the two minute digits, or a single minute digit, rejects the whole zone.
        if (!readMinutes || position != text.size())
            return std::nullopt;
        minutes = *readMinutes;
    }
    if (*hours > 23 || minutes > 59)
        return std::nullopt;
    const int seconds = *hours * 3600 + minutes * 60;
    return sign == QLatin1Char('-') ? -seconds : seconds;
}

// "yyyy-MM-ddTHH:mm:ss" followed by a zone.
std::optional<QDateTime> readWithOffset(QStringView text)
{
    qsizetype position = 0;
    const auto moment = readDateAndTime(text, position, Qt::UTC);
    const auto offset = moment ? readOffsetSeconds(text, position) : std::nullopt;
    if (!offset)
        return std::nullopt;
    // The wall time was read as UTC, so subtracting the offset gives the real UTC moment:
    // "10:00:00+02:00" becomes 08:00 UTC.
    return moment->addSecs(-*offset);
}

// "yyyy-MM-ddTHH:mm:ss.fff" followed by a zone; the digits after the point are a fraction of a second.
std::optional<QDateTime> readWithFraction(QStringView text)
{
    qsizetype position = 0;
    const auto moment = readDateAndTime(text, position, Qt::UTC);
    if (!moment || !expect(text, position, '.'))
        return std::nullopt;
    const qsizetype fractionStart = position;
    while (position < text.size() && text[position].isDigit() && text[position].unicode() <= '9')
        ++position;
    if (position == fractionStart)
        return std::nullopt;
    // The slice starts at the point, so ".5" parses as 0.5 and adds 500 ms; digits past the third
    // are cut off within the millisecond.
    const double fraction = text.mid(fractionStart - 1, position - fractionStart + 1).toDouble();
    const auto offset = readOffsetSeconds(text, position);
    if (!offset)
        return std::nullopt;
    return moment->addMSecs(qint64(fraction * 1000)).addSecs(-*offset);
}

// "yyyy-MM-ddTHH:mm:ss" and nothing after it, in the device's time zone.
std::optional<QDateTime> readLocal(QStringView text)
{
    qsizetype position = 0;
    const auto moment = readDateAndTime(text, position, Qt::LocalTime);
    // Trailing text such as a zone fails here, and dateText then returns the text unchanged.
    if (!moment || position != text.size())
        return std::nullopt;
    return moment;
}

} // namespace

QString displayDateText(const QDateTime &moment)
{
    const QLocale locale;
    const QDateTime local = moment.toLocalTime();
    return locale.toString(local.date(), QLocale::ShortFormat) + QLatin1Char(' ')
           + locale.toString(local.time(), timeWithSecondsFormat(locale));
}

std::optional<QString> dateText(const QJsonValue &value)
{
    if (value.isDouble()) {
        // Beyond a few million years a number is no date, and converting it would overflow.
        constexpr double farthestSeconds = 1e14;
        const double seconds = value.toDouble();
        // The test is written negated so that NaN, which fails every comparison, is rejected too.
        if (!(std::abs(seconds) <= farthestSeconds))
            return std::nullopt;
        return displayDateText(QDateTime::fromSecsSinceEpoch(qint64(seconds), Qt::UTC));
    }
    if (!value.isString())
        return std::nullopt;
    const QString text = value.toString();
    std::optional<QDateTime> moment;
    // "2020-01-02T10:00:00+02:00" holds both signs and is read with its offset, and this test
    // comes before the '.' test. "2020-01-02T10:00:00.5Z" has no '+' and reaches the fraction
    // reader.
    if (text.contains(QLatin1Char('+')) && text.contains(QLatin1Char('-')))
        moment = readWithOffset(text);
    else if (text.contains(QLatin1Char('.')))
        moment = readWithFraction(text);
    else if (text.endsWith(QLatin1Char('Z')))
        moment = readWithOffset(text); // "Z" alone is UTC, as YouTube gives its dates
    else
        moment = readLocal(text);
    return moment ? displayDateText(*moment) : text;
}
