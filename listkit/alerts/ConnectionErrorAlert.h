#pragma once

class QString;

namespace platform {
class AlertController;
}

// The alert a list presents over itself when loading fails and it has nothing to show: "error"
// title, the connection advice, and one "ok" action that only dismisses it.
platform::AlertController *connectionErrorAlert();
// The same alert with message instead of the advice, where the connection is not the reason.
platform::AlertController *errorAlert(const QString &message);
