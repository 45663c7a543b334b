#include "app/LinkOpener.h"

#include "listkit/records/TabArguments.h"
#include "platform/foundation/ExternalOpener.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Storyboard.h"

#include <QUrl>

void LinkOpener::openLink(const QString &url, platform::NavigationController *navigationController)
{
    // Pages, markers and posts without an address reach here too: there is nothing to open.
    if (url.isEmpty())
        return;
    if (navigationController) {
        platform::ViewController *web = platform::Storyboard::main().instantiate(QStringLiteral("WebViewController"));
        auto *arguments = dynamic_cast<TabArguments *>(web);
        if (!arguments) {
            delete web;
            return;
        }
        arguments->params = QStringList{url};
        navigationController->pushViewController(web, true);
        return;
    }
    const QUrl address(url, QUrl::StrictMode);
    if (!address.isValid() || address.scheme().isEmpty())
        return;
    platform::ExternalOpener::open(address);
}
