#include "app/startup/AppLaunch.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("ContentApp"));
    QApplication::setApplicationName(QStringLiteral("ContentApp"));
    QApplication::setApplicationDisplayName(QStringLiteral("ContentApp"));

    AppLaunch launch;
    launch.start();
    return application.exec();
}
