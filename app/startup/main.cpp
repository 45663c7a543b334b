#include "app/config/Config.h"
#include "app/startup/AppLaunch.h"
#include "app/startup/StartCheck.h"
#include "platform/foundation/DescriptorLimit.h"
#include "platform/web/WebEngineSandbox.h"

#include <QApplication>
#include <QIcon>
#include <memory>

using namespace Qt::StringLiterals;

int main(int argc, char *argv[])
{
    platform::raiseDescriptorLimit();
    // The engine reads its sandbox setting once, when it starts: settle it before anything can.
    platform::WebEngineSandbox::prepare();
    // Players are built and tested on Qt's FFmpeg media back end; the GStreamer one crashes making a
    // player where some of its plugins are missing. Read once, when the first player is made.
    if (qEnvironmentVariableIsEmpty("QT_MEDIA_BACKEND"))
        qputenv("QT_MEDIA_BACKEND", "ffmpeg");
    QApplication application(argc, argv);
    // The brand: the name shows in the window title, the loading screen and the media controls; the
    // desktop id ties the windows to the installed desktop entry and icon.
    QApplication::setOrganizationName(Config::displayName());
    QApplication::setApplicationName(Config::displayName());
    QApplication::setApplicationDisplayName(Config::displayName());
    QGuiApplication::setDesktopFileName(Config::desktopId());
    QApplication::setWindowIcon(QIcon(u":/brand/icon.svg"_s));

    AppLaunch launch;
    // Qt puts only the window's own title into the X11 window name that older window managers read.
    launch.window().setWindowTitle(Config::displayName());
    std::unique_ptr<StartCheck> startCheck;
    if (QCoreApplication::arguments().contains(StartCheck::flag))
        startCheck = std::make_unique<StartCheck>(launch);
    launch.start();
    return application.exec();
}
