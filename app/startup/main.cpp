#include "app/startup/AppLaunch.h"
#include "platform/web/WebEngineSandbox.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    // The engine reads its sandbox setting once, when it starts: settle it before anything can.
    platform::WebEngineSandbox::prepare();
    // Media plays through Qt's FFmpeg backend, as in the tests: the GStreamer one needs plugins a
    // machine may lack, and without them it crashes making a player.
    if (qEnvironmentVariableIsEmpty("QT_MEDIA_BACKEND"))
        qputenv("QT_MEDIA_BACKEND", "ffmpeg");
    QApplication application(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("ContentApp"));
    QApplication::setApplicationName(QStringLiteral("ContentApp"));
    QApplication::setApplicationDisplayName(QStringLiteral("ContentApp"));

    AppLaunch launch;
    launch.start();
    return application.exec();
}
