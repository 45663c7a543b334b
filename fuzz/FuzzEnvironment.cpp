// What every fuzz target runs in: one offscreen application (feeds turn HTML into text, which
// needs the GUI's fonts), no data folder, and quiet logs so that millions of runs neither flood the
// terminal nor slow down on it.
#include "platform/foundation/Log.h"

#include <QGuiApplication>
#include <cstdio>

namespace {

// Only a fatal message is shown (Qt aborts after it, which the fuzzer reports as a crash).
void dropMessage(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type == QtFatalMsg)
        std::fprintf(stderr, "%s\n", qPrintable(message));
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    qInstallMessageHandler(dropMessage);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // A data folder that cannot be made: the configuration's cache is then never written, which
    // would cost far more than the parse on every run and touch the user's files.
    qputenv("XDG_DATA_HOME", "/dev/null/fuzz");

    // The fuzzer's own arguments stay away from Qt, which would take out those it knows.
    static int argc = 1;
    static char name[] = "fuzz";
    static char *argv[] = {name, nullptr};
    new QGuiApplication(argc, argv); // for the whole run, as QCoreApplication::instance()

    platform::setLogSink([](const QString &) {});
    return 0;
}
