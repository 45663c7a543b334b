/*
 * Spots tabs set up for the retired JSON API, presents them the "Outdated API" alert, and tells
 * the caller whether to stop loading.
 */
#include "listkit/alerts/OutdatedApiAlert.h"

#include "platform/foundation/Strings.h"
#include "platform/ui/AlertController.h"

using namespace Qt::StringLiterals;
using platform::AlertController;
using platform::Strings;

bool presentOutdatedApiAlertIfNeeded(platform::ViewController *screen, const std::optional<QString> &firstArgument)
{
    // With no argument the text is empty and holds no "http", so the tab loads normally. An
    // address containing "wp-json/wp/v2/" also returns false.
    const QString address = firstArgument.value_or(QString());
    if (!address.contains("http"_L1) || address.contains("wp-json/wp/v2/"_L1))
        return false;
    auto *alert = new AlertController(Strings::localized(u"outdated_api_title"_s),
                                      Strings::localized(u"outdated_api_message"_s));
    alert->addAction({Strings::localized(u"ok"_s), AlertController::Action::Style::Default, {}});
    screen->present(alert, true);
    return true;
}
