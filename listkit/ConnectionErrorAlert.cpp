/*
 * Builds a new alert on each call, with a localized title and "ok" action. The connection message
 * is a fixed text, not looked up through Strings::localized.
 */
#include "listkit/ConnectionErrorAlert.h"

#include "platform/foundation/Strings.h"
#include "platform/ui/AlertController.h"

using platform::AlertController;
using platform::Strings;

AlertController *connectionErrorAlert()
{
    auto *alert = new AlertController(
        Strings::localized(QStringLiteral("error")),
        QStringLiteral("We weren't able to connect to the server. Make sure you have a working internet connection."));
    alert->addAction({Strings::localized(QStringLiteral("ok")), AlertController::Action::Style::Default, {}});
    return alert;
}
