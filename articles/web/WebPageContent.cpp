/*
 * Picks what the screen loads from the first argument and an optional HTML text. HTML wins, then a
 * bare packaged page name, then a web address; anything else stays Kind::Nothing.
 */
#include "articles/web/WebPageContent.h"

#include "articles/web/LocalPages.h"
#include "platform/foundation/UrlPolicy.h"

WebPageContent WebPageContent::resolve(const QStringList &params, const QString &htmlString)
{
    WebPageContent content;
    const QString first = params.value(0);
    if (!htmlString.isEmpty()) {
        content.kind = Kind::Html;
        content.html = htmlString;
        // Here the argument is only a base: a non-web base is dropped and the HTML still loads.
        const QUrl base(first, QUrl::StrictMode);
        if (platform::UrlPolicy::isWebUrl(base))
            content.url = base;
        return content;
    }
    // "about.html" looks up LocalPages::url("about"), while "docs/about.html" goes on to the
    // address check.
    if (!first.startsWith(QLatin1String("http")) && first.contains(QLatin1String(".html")) && !first.contains(u'/')) {
        if (const auto page = LocalPages::url(QString(first).remove(QStringLiteral(".html")))) {
            content.kind = Kind::Address;
            content.url = *page;
        }
        return content;
    }
    const QUrl address(first, QUrl::StrictMode);
    if (platform::UrlPolicy::isWebUrl(address)) {
        content.kind = Kind::Address;
        content.url = address;
    }
    return content;
}
