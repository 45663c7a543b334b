/*
 * Polls every 20 ms from construction on, until the drawer container's front screen is a visible
 * tab bar controller in an exposed window. It then logs the app's names and the tab titles and
 * exits with 0. After 60 seconds without that, it logs a failure and exits with 1.
 */
#include "app/startup/StartCheck.h"

#include "app/startup/AppLaunch.h"
#include "platform/foundation/Log.h"
#include "platform/ui/TabBar.h"
#include "platform/ui/TabBarController.h"

#include <QGuiApplication>
#include <QWindow>

using namespace Qt::StringLiterals;

namespace {
constexpr int pollIntervalMs = 20;
constexpr qint64 deadlineMs = 60000;
} // namespace

StartCheck::StartCheck(AppLaunch &launch)
    : m_launch(launch)
{
    connect(&m_poll, &QTimer::timeout, this, &StartCheck::check);
    m_poll.start(pollIntervalMs);
    m_waited.start();
}

void StartCheck::check()
{
    const QWindow *window = m_launch.window().windowHandle();
    PVRevealViewController *reveal = m_launch.revealViewController();
    // The front screen counts only when it is a tab bar controller; any other front screen, or a
    // missing container, keeps the check waiting.
    const auto *front = reveal ? qobject_cast<platform::TabBarController *>(reveal->frontViewController()) : nullptr;
    if (!window || !window->isExposed() || !front || !front->isVisible()) {
        // The deadline is checked only on polls that still wait, so a screen shown at any point
        // before the minute ends passes.
        if (m_waited.hasExpired(deadlineMs)) {
            platform::log(u"Start check: the front screen did not show within a minute"_s);
            QCoreApplication::exit(1);
        }
        return;
    }
    QStringList tabTitles;
    for (const platform::TabBar::Item &item : front->tabBar()->items())
        tabTitles.append(item.title);
    platform::log(u"Start check: %1 (%2) shows %3"_s.arg(QGuiApplication::applicationDisplayName(),
                                                         QGuiApplication::desktopFileName(), tabTitles.join(u", "_s)));
    // Stops polling so no later timeout can call exit again before the event loop returns.
    m_poll.stop();
    QCoreApplication::exit(0);
}
