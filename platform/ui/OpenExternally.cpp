#include "platform/ui/OpenExternally.h"

#include "platform/foundation/ExternalOpener.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Strings.h"
#include "platform/foundation/UrlPolicy.h"
#include "platform/ui/AlertController.h"

using namespace Qt::StringLiterals;

namespace platform {

bool openExternally(const QUrl &url, ViewController *presenter)
{
    if (ExternalOpener::open(url))
        return true;
    reportNotOpened(url, presenter);
    return false;
}

void reportNotOpened(const QUrl &url, ViewController *presenter)
{
    // The query may carry a key or a token: neither the log nor the alert shows it.
    const QString address = UrlPolicy::redacted(url);
    log(u"No app could open %1"_s.arg(address));
    if (!presenter)
        return;
    QString message = Strings::localized(u"open_external_failed"_s);
    if (!address.isEmpty())
        message += u"\n\n"_s + address;
    // Parented at once: a presenter busy with another screen does not take it.
    auto *alert = new AlertController(Strings::localized(u"error"_s), message, AlertController::Style::Alert,
                                      presenter);
    alert->addAction({Strings::localized(u"ok"_s), AlertController::Action::Style::Default, {}});
    presenter->present(alert, true);
}

} // namespace platform
