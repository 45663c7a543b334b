#include "app/startup/AppLaunch.h"

#include "app/config/ConfigCacheWriter.h"
#include "app/startup/MainStoryboard.h"
#include "platform/ui/Storyboard.h"

#include <QSslSocket>
#include <QThreadPool>

using namespace Qt::StringLiterals;

AppLaunch::AppLaunch()
{
    // The first list's first request loads the TLS library, which takes about as long as building
    // the first screen: load it on a worker meanwhile instead of on the main thread before the
    // first frame.
    QThreadPool::globalInstance()->start([] { QSslSocket::supportsSsl(); });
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
