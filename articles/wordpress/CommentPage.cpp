/*
 * Builds a post's comment thread page from a semicolon-separated configuration. The post link and
 * identifier go into the script as escaped string literals; the short name and comment host go
 * into the embed script's address.
 */
#include "articles/wordpress/CommentPage.h"

#include <QRegularExpression>
#include <QStringList>

QString CommentPage::escapedForScript(const QString &text)
{
    QString escaped;
    escaped.reserve(text.size());
    for (const QChar c : text) {
        const char16_t code = c.unicode();
        const bool special = code < 0x20 || code == u'"' || code == u'\'' || code == u'\\' || code == u'<'
                             || code == u'>' || code == u'&' || code == 0x2028 || code == 0x2029;
        if (special)
            escaped += QStringLiteral("\\u%1").arg(uint(code), 4, 16, QLatin1Char('0'));
        else
            escaped += c;
    }
    return escaped;
}

std::optional<CommentPage> CommentPage::make(const QString &configuration, std::optional<qint64> postId,
                                             const std::optional<QString> &postLink, const QString &commentHost)
{
    const QStringList parts = configuration.split(u';');
    // Parts after the third are ignored.
    if (parts.size() < 3 || !postId || !postLink)
        return std::nullopt;
    static const QRegularExpression shortNamePattern(QStringLiteral("^[A-Za-z0-9_-]+$"));
    const QString &shortName = parts.at(1);
    // The short name goes into the script address unescaped, so only names matching this pattern
    // are taken.
    if (!shortNamePattern.match(shortName).hasMatch())
        return std::nullopt;
    // Every "%d" is replaced: "post-%d" with id 42 gives "post-42".
    const QString identifier = QString(parts.at(2)).replace(QStringLiteral("%d"), QString::number(*postId));

    CommentPage page;
    // The base address is taken as written, without checks.
    page.baseUrl = parts.at(0);
    page.html =
        QStringLiteral("<html><head><meta name=\"viewport\" content=\"width=device-width,initial-scale=1.0\">"
                       "</head><body><div id=\"disqus_thread\"></div><script>var disqus_config = function () "
                       "{this.page.url = \"")
        + escapedForScript(*postLink) + QStringLiteral("\"; this.page.identifier = \"") + escapedForScript(identifier)
        + QStringLiteral("\"; }; (function() {   var d = document, s = d.createElement('script'); s.src = 'https://")
        + shortName + u'.' + commentHost + QStringLiteral("/embed.js'")
        + QStringLiteral("; s.setAttribute('data-timestamp', +new Date()); (d.head || d.body).appendChild(s);  "
                         "})(); </script> <noscript>Please enable JavaScript to view the <a href=\"https://")
        + commentHost
        + QStringLiteral("/?ref_noscript\" rel=\"nofollow\">comments powered by Disqus.</a>"
                         "</noscript></html>");
    return page;
}
