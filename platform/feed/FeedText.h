#pragma once

#include <QString>
#include <optional>

namespace platform {

// A plain text as HTML that shows it as written: escaped, its line breaks kept.
QString plainTextAsHtml(const QString &text);
// The address of the first picture (<img src>) in an HTML text, its character references decoded.
std::optional<QString> firstPictureAddress(const std::optional<QString> &html);
// The start of what an HTML text reads as, on one line: a title for an item that has none.
std::optional<QString> textStart(const std::optional<QString> &html);

} // namespace platform
