/*
 * Turns the web engine's sandbox off for a process running as root by setting the engine's own
 * variable, unless that variable was set already.
 */
#include "platform/web/WebEngineSandbox.h"

#include "platform/foundation/Log.h"

#include <QByteArray>
#include <QString>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace platform {

namespace {
constexpr char variable[] = "QTWEBENGINE_DISABLE_SANDBOX";
} // namespace

bool WebEngineSandbox::mustTurnOff(bool runningAsRoot, bool variableSet)
{
    return runningAsRoot && !variableSet;
}

void WebEngineSandbox::prepare()
{
    // geteuid checks the effective user, so a process that only gained root counts as root.
    if (!mustTurnOff(geteuid() == 0, qEnvironmentVariableIsSet(variable)))
        return;
    qputenv(variable, "1");
    log(u"Warning: running as root, so the web engine's sandbox is off (it refuses to run as root with it); "
        "run as another user to keep it"_s);
}

} // namespace platform
