#pragma once

#include <QJsonValue>
#include <QString>
#include <optional>

// A date in the Twitter API's form ("Wed Aug 27 13:08:45 +0000 2008", English day and month
// names) made display text in the device's language. A text that cannot be read comes back
// unchanged; any other kind of value gives no text.
std::optional<QString> twitterDateText(const QJsonValue &value);
