#pragma once

#include <QStringList>
#include <QUrl>

// Which navigations stay in the web page screen. In order: the comment service's sign-in
// success page reloads the screen's own content; packaged local pages and web addresses stay
// unless a web address contains one of the external fragments; mail and phone addresses, and
// web addresses with an external fragment, leave the app; everything else (scripts, data,
// packaged resources, other files) is refused.
class WebNavigationPolicy
{
public:
    enum class Decision { Allow, Cancel, ReloadContent, OpenExternally };

    static Decision decide(const QUrl &url, const QStringList &externalUrlFragments, const QString &commentHost);
};
