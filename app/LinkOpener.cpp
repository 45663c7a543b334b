/*
 * Routes an address by the platform URL policy. A web address with a navigation stack is pushed as
 * the registered web page screen, which gets the address as its only parameter. Any other address
 * the policy allows goes to openExternally.
 */
#include "app/LinkOpener.h"

#include "listkit/records/TabArguments.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/UrlPolicy.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/OpenExternally.h"
#include "platform/ui/Storyboard.h"

#include <QUrl>

using namespace Qt::StringLiterals;

void LinkOpener::openLink(const QString &url, platform::NavigationController *navigationController)
{
    // Pages, markers and posts without an address reach here too: there is nothing to open.
    if (url.isEmpty())
        return;
    const QUrl address(url, QUrl::StrictMode);
    if (!platform::UrlPolicy::canOpenExternally(address)) {
        platform::log(
            u"Not opening %1: only web, mail and phone addresses open"_s.arg(platform::UrlPolicy::redacted(address)));
        return;
    }
    if (navigationController && platform::UrlPolicy::isWebUrl(address)) {
        platform::ViewController *web = platform::Storyboard::main().instantiate(u"WebViewController"_s);
        // The web screen takes its address through TabArguments. A registered screen without it is
        // deleted, and the link opens nowhere.
        auto *arguments = dynamic_cast<TabArguments *>(web);
        if (!arguments) {
            delete web;
            return;
        }
        // The original string is passed on, not the parsed QUrl.
        arguments->params = QStringList{url};
        navigationController->pushViewController(web, true);
        return;
    }
    platform::openExternally(address, navigationController);
}
