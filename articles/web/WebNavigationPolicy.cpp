/*
 * Maps one address to a decision by checks in a fixed order, the first that matches deciding, so
 * the sign-in page is caught before any scheme check.
 */
#include "articles/web/WebNavigationPolicy.h"

#include "articles/web/LocalPages.h"
#include "platform/foundation/UrlPolicy.h"

WebNavigationPolicy::Decision WebNavigationPolicy::decide(const QUrl &url, const QStringList &externalUrlFragments,
                                                          const QString &commentHost)
{
    if (url.isEmpty())
        return Decision::Allow;
    // The sign-in and fragment tests are substring tests on this encoded text, so a fragment has
    // to be written in encoded form to match.
    const QString address = url.toString(QUrl::FullyEncoded);
    const QString signedIn = QStringLiteral("https://%1/next/login-success/").arg(commentHost);
    // Without a comment host the sign-in check is skipped.
    if (!commentHost.isEmpty() && address.contains(signedIn))
        return Decision::ReloadContent;
    if (url.scheme() == u"file")
        return LocalPages::contains(url) ? Decision::Allow : Decision::Cancel;
    // Empty frames a page makes for itself carry nothing from elsewhere.
    if (address == u"about:blank" || address == u"about:srcdoc")
        return Decision::Allow;
    const bool web = url.scheme() == u"http" || url.scheme() == u"https";
    // Empty fragments are skipped, since an empty fragment is contained in every address and would
    // mark it external.
    const bool external =
        std::any_of(externalUrlFragments.begin(), externalUrlFragments.end(),
                    [&](const QString &fragment) { return !fragment.isEmpty() && address.contains(fragment); });
    if (web && !external)
        return Decision::Allow;
    // Both non-web schemes and web addresses with an external fragment end here. UrlPolicy then
    // decides between leaving the app and refusing.
    return platform::UrlPolicy::canOpenExternally(url) ? Decision::OpenExternally : Decision::Cancel;
}
