#pragma once

#include <QDateTime>
#include <QJsonValue>
#include <QString>
#include <optional>

// The display text of a moment: the locale's short date and its time with seconds (no zone), in
// the device's locale and time zone. Every date the lists show goes through this.
QString displayDateText(const QDateTime &moment);

// A date as a JSON answer gives it, made display text: a number is Unix seconds; a text is one of
// three ISO 8601 forms, chosen by the characters it holds (see DateText.cpp). A text that cannot
// be read comes back unchanged; any other kind of value, or a number too large to be a date,
// gives no text.
std::optional<QString> dateText(const QJsonValue &value);
