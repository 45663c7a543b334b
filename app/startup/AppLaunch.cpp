#include "app/startup/AppLaunch.h"

#include "app/config/ConfigCacheWriter.h"
#include "app/startup/MainStoryboard.h"
#include "platform/ui/Storyboard.h"

#include <QFontDatabase>
#include <QSslConfiguration>
#include <QThreadPool>

using namespace Qt::StringLiterals;

AppLaunch::AppLaunch()
{
    // The first frame needs the font database (fontconfig reads its whole configuration) and the
    // first list's first request needs the TLS library with its default configuration; each takes
    // about as long as building the screens. Both are safe from any thread: they load on workers
    // while the main thread builds, and it waits only for what is not ready when it gets there.
    QThreadPool::globalInstance()->start([] { QSslConfiguration::defaultConfiguration(); });
    QThreadPool::globalInstance()->start([] { QFontDatabase::families(); });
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
