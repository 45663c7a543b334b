/*
 * Classifies URLs by scheme, host and port. It also builds reduced forms: a mailto link cut down
 * to its standard fields, and a text form for logs.
 */
#include "platform/foundation/UrlPolicy.h"

#include <QHostAddress>
#include <QStringList>

using namespace Qt::StringLiterals;

namespace platform {

bool UrlPolicy::isWebUrl(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty() && (scheme == u"http" || scheme == u"https");
}

bool UrlPolicy::isSameOrigin(const QUrl &a, const QUrl &b)
{
    const auto portOf = [](const QUrl &url) { return url.port(url.scheme() == u"https" ? 443 : 80); };
    return a.isValid() && b.isValid() && a.scheme() == b.scheme() && a.host() == b.host() && portOf(a) == portOf(b);
}

bool UrlPolicy::isSecureWebUrl(const QUrl &url)
{
    if (!isWebUrl(url))
        return false;
    if (url.scheme().compare(u"https", Qt::CaseInsensitive) == 0)
        return true;
    const QString host = url.host().toLower();
    return host == u"localhost" || QHostAddress(host).isLoopback();
}

bool UrlPolicy::canOpenExternally(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    // mailto and tel need a non-empty path, so a bare "mailto:" is refused.
    return isWebUrl(url) || (url.isValid() && (scheme == u"mailto" || scheme == u"tel") && !url.path().isEmpty());
}

QUrl UrlPolicy::externalForm(const QUrl &url)
{
    if (url.scheme().compare(u"mailto", Qt::CaseInsensitive) != 0)
        return url;
    static const QStringList mailFields{u"to"_s, u"cc"_s, u"bcc"_s, u"subject"_s, u"body"_s};
    QStringList kept;
    // Fields are taken apart in their encoded form, so that a kept one goes on byte for byte. QUrl
    // has decoded a letter written encoded ("%61ttach"), so a name compares as written.
    for (const QString &field : url.query(QUrl::FullyEncoded).split(u'&', Qt::SkipEmptyParts)) {
        // A field's name is its text before the first "=", compared without regard to case.
        // Example: "Subject=Hi" is kept and "attach=x" is dropped.
        if (mailFields.contains(field.section(u'=', 0, 0), Qt::CaseInsensitive))
            kept.append(field);
    }
    QUrl form;
    form.setScheme(url.scheme());
    // Only the scheme, the path and the kept fields are copied into the new link.
    form.setPath(url.path(QUrl::FullyEncoded), QUrl::TolerantMode);
    if (!kept.isEmpty())
        form.setQuery(kept.join(u'&'));
    return form;
}

QString UrlPolicy::redacted(const QUrl &url)
{
    // What remains is the scheme, host, port and path.
    return url.adjusted(QUrl::RemoveQuery | QUrl::RemoveFragment | QUrl::RemoveUserInfo).toString();
}

} // namespace platform
