#pragma once

#include "app/AppDelegate.h"
#include "app/drawer/PVRevealViewController.h"
#include "platform/ui/Window.h"

#include <QPointer>
#include <QVariantMap>

// The app's start-up sequence, the same for the executable, the start-up test and the start-up
// benchmark: registers every screen, puts the drawer container in a phone-sized window, lets the
// app delegate finish launching and shows the window. Holds the window and the delegate for the run.
class AppLaunch
{
public:
    AppLaunch();
    // Waits for the configuration cache's background write: a run ends with its cache on disk.
    ~AppLaunch();

    // Runs the sequence once; returns the delegate's answer.
    bool start(const QVariantMap &launchOptions = {});

    platform::Window &window() { return m_window; }
    AppDelegate &delegate() { return m_delegate; }
    PVRevealViewController *revealViewController() const { return m_reveal; }

private:
    platform::Window m_window;
    AppDelegate m_delegate;
    QPointer<PVRevealViewController> m_reveal;
};
