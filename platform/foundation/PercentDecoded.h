#pragma once

#include <QString>
#include <optional>

namespace platform {

// A percent-encoded text decoded strictly: unset when a "%" is not followed by two hex digits or
// the decoded bytes are not valid UTF-8. "+" stays "+" (it means a space only in form bodies).
// QUrl::fromPercentEncoding never fails, so it cannot tell a broken value from a good one.
std::optional<QString> percentDecoded(QStringView text);

} // namespace platform
