#include "app/startup/AppLaunch.h"

#include "app/config/ConfigCacheWriter.h"
#include "app/startup/MainStoryboard.h"
#include "platform/ui/Storyboard.h"

using namespace Qt::StringLiterals;

AppLaunch::AppLaunch()
{
    registerMainStoryboard();
    // A phone-sized window: the app is laid out for one.
    m_window.resize(390, 844);
    m_reveal = platform::Storyboard::main().instantiateAs<PVRevealViewController>(u"PVRevealViewController"_s);
    m_window.setRootViewController(m_reveal);
    m_delegate.setWindow(&m_window);
}

AppLaunch::~AppLaunch()
{
    ConfigCacheWriter::waitForWrites();
}

bool AppLaunch::start(const QVariantMap &launchOptions)
{
    const bool launched = m_delegate.didFinishLaunching(launchOptions);
    m_window.show();
    return launched;
}
