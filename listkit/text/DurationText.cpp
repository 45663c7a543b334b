/*
 * 125999 ms cuts to 125 s and shows as "2:05"; minutes are not capped at 59.
 */
#include "listkit/text/DurationText.h"

#include "platform/foundation/Strings.h"

using namespace Qt::StringLiterals;

QString durationText(qint64 milliseconds)
{
    const qint64 seconds = milliseconds / 1000;
    return platform::Strings::format(u"%i:%02i"_s, {seconds / 60, seconds % 60});
}
