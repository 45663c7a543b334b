/*
 * Error alerts: connectionErrorAlert hands its fixed connection advice to errorAlert. errorAlert
 * builds a new alert with the localized "error" title and a single "ok" action without a handler.
 */
#include "listkit/alerts/ConnectionErrorAlert.h"

#include "platform/foundation/Strings.h"
#include "platform/ui/AlertController.h"

using platform::AlertController;
using platform::Strings;

AlertController *connectionErrorAlert()
{
    return errorAlert(
        QStringLiteral("We weren't able to connect to the server. Make sure you have a working internet connection."));
}

AlertController *errorAlert(const QString &message)
{
    auto *alert = new AlertController(Strings::localized(QStringLiteral("error")), message);
    alert->addAction({Strings::localized(QStringLiteral("ok")), AlertController::Action::Style::Default, {}});
    return alert;
}
