#include "app/AppDelegate.h"
#include "app/startup/MainStoryboard.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/Window.h"
#include "platform/web/WebEngineSandbox.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    // The engine reads its sandbox setting once, when it starts: settle it before anything can.
    platform::WebEngineSandbox::prepare();
    QApplication application(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("ContentApp"));
    QApplication::setApplicationName(QStringLiteral("ContentApp"));
    QApplication::setApplicationDisplayName(QStringLiteral("ContentApp"));

    registerMainStoryboard();
    platform::Window window;
    // A phone-sized window: the app is laid out for one.
    window.resize(390, 844);
    window.setRootViewController(platform::Storyboard::main().instantiate(QStringLiteral("PVRevealViewController")));

    AppDelegate delegate;
    delegate.setWindow(&window);
    delegate.didFinishLaunching({});
    window.show();
    return application.exec();
}
