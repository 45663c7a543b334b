#pragma once

#include <QObject>
#include <optional>

namespace platform {

// Whether the internet can be reached, from the system's network information.
class Reachability : public QObject
{
    Q_OBJECT

public:
    // False only when the system says the internet is out of reach. A system that cannot tell
    // (no network information backend, an unknown state) counts as connected, so that a desktop
    // without that service still loads pages.
    static bool connected();

    // Tests fix the answer; nullopt goes back to the system's. A change of the answer is reported.
    static void setOverride(std::optional<bool> connected);

    // Reports each change of connected(), from the system or from an override. Made on first use,
    // on the main thread, where it reports; it goes with the application.
    static Reachability *changes();

Q_SIGNALS:
    void connectedChanged(bool connected);

private:
    Reachability();
    // Reports the answer when it differs from the one last reported.
    void reportIfChanged();

    bool m_reported = true;
};

} // namespace platform
