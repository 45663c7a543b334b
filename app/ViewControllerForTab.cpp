// The provider-screen factory of the front tab bar: the one place where provider types are read.
#include "app/FrontNavigationController.h"
#include "app/PlaceholderScreen.h"
#include "app/ProviderScreens.h"
#include "listkit/records/TabArguments.h"
#include "platform/foundation/Log.h"

using namespace Qt::StringLiterals;

platform::ViewController *FrontNavigationController::viewControllerForTab(const Tab &tab,
                                                                          const platform::Storyboard &storyboard)
{
    const QString type = tab.type.value_or(QString());
    const QStringList params = tab.params.value_or(QStringList());
    const ProviderScreens::Provider *provider = ProviderScreens::main().find(type);
    platform::ViewController *screen = provider ? storyboard.instantiate(provider->identifier) : nullptr;
    // Every screen the factory makes takes the tab's arguments; the flags come after them.
    if (auto *arguments = dynamic_cast<TabArguments *>(screen)) {
        arguments->params = params;
        if (provider->flags)
            provider->flags(screen);
    } else {
        delete screen;
        // The app never fails on an unknown type: the tab shows its title on a plain screen.
        platform::log(u"Invalid Content Provider: %1"_s.arg(type));
        auto *placeholder = new PlaceholderScreen;
        placeholder->params = params;
        screen = placeholder;
    }
    screen->setTitle(tab.name.value_or(QString()));
    return screen;
}
