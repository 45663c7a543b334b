#pragma once

#include <QDateTime>
#include <QString>

namespace platform {

// Reads an RSS date ("Sat, 07 Sep 2002 09:42:31 GMT", "7 Sep 02 09:42 -0400", "... EDT").
// Feeds that write ISO 8601 instead are read too. The result is in the device's time zone; an
// unreadable text gives an invalid date.
QDateTime parseRfc822Date(const QString &text);

} // namespace platform
