#pragma once

#include <QJsonValue>
#include <QString>
#include <optional>

// A date in the Twitter API's form ("Wed Aug 27 13:08:45 +0000 2008", day and month names in the
// device's language) made display text. A text that cannot be read comes back unchanged; any
// other kind of value gives no text.
std::optional<QString> twitterDateText(const QJsonValue &value);
