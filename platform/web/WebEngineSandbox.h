#pragma once

namespace platform {

// The web engine will not start as root with its sandbox on: it quits the whole app the moment
// the first page opens. As root, the app turns the sandbox off before the engine starts, unless
// the engine's own variable (QTWEBENGINE_DISABLE_SANDBOX) is set already: whoever set it decided.
class WebEngineSandbox
{
public:
    static bool mustTurnOff(bool runningAsRoot, bool variableSet);

    // Applies the decision to this process; call before the application object exists. Prints one
    // line when it turns the sandbox off.
    static void prepare();
};

} // namespace platform
