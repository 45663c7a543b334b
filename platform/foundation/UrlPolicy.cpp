#include "platform/foundation/UrlPolicy.h"

namespace platform {

bool UrlPolicy::isWebUrl(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty() && (scheme == u"http" || scheme == u"https");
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
