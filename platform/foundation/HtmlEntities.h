#pragma once

#include <QString>
#include <optional>

namespace platform {

// A text that a service sent HTML-escaped ("Caf&eacute; &amp; more", "YouTube&#39;s"), with its
// character references decoded once as a browser decodes them in a page's text: every name of the
// HTML standard (the older names also without their ";"), decimal and hexadecimal numbers (one that
// is no character reads as U+FFFD). An "&" that starts no reference stays as it is.
QString decodedHtmlEntities(const QString &text);
std::optional<QString> decodedHtmlEntities(const std::optional<QString> &text);

// The same for the value of an HTML attribute (an address in a "src"), where an older name without
// its ";" that runs on into "=" or a letter or digit ("?a=1&copy=2") is no reference.
QString decodedHtmlAttribute(const QString &value);

} // namespace platform
