#include "app/startup/AppLaunch.h"
#include "platform/web/WebEngineSandbox.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    // The engine reads its sandbox setting once, when it starts: settle it before anything can.
    platform::WebEngineSandbox::prepare();
    // Players are built and tested on Qt's FFmpeg media back end; the GStreamer one crashes making a
    // player where some of its plugins are missing. Read once, when the first player is made.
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
