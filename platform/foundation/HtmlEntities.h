#pragma once

#include <QString>
#include <optional>

namespace platform {

// A text that a service sent HTML-escaped ("Food &amp; Drink", "YouTube&#39;s"), with its
// character references decoded once: decimal and hexadecimal ones and the named ones services
// write. A reference that names nothing known, or no valid character, stays as it was.
QString decodedHtmlEntities(const QString &text);
std::optional<QString> decodedHtmlEntities(const std::optional<QString> &text);

} // namespace platform
