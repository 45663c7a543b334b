/*
 * Passes the text through only when, parsed strictly, UrlPolicy counts it as a web address.
 */
#include "social/feed/WebAddress.h"

#include "platform/foundation/UrlPolicy.h"

#include <QUrl>

std::optional<QString> webAddress(const std::optional<QString> &text)
{
    if (!text || !platform::UrlPolicy::isWebUrl(QUrl(*text, QUrl::StrictMode)))
        return std::nullopt;
    return text;
}
