#include "platform/foundation/UrlPolicy.h"

#include <QHostAddress>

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
    return isWebUrl(url) || (url.isValid() && (scheme == u"mailto" || scheme == u"tel") && !url.path().isEmpty());
}

QString UrlPolicy::redacted(const QUrl &url)
{
    return url.adjusted(QUrl::RemoveQuery | QUrl::RemoveFragment | QUrl::RemoveUserInfo).toString();
}

} // namespace platform
