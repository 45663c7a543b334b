#pragma once

namespace platform {
class AlertController;
}

// The alert a list presents over itself when loading fails and it has nothing to show: "error"
// title, the connection advice, and one "ok" action that only dismisses it.
platform::AlertController *connectionErrorAlert();
