#pragma once

#include <QElapsedTimer>
#include <QLatin1String>
#include <QObject>
#include <QTimer>

class AppLaunch;

// The executable's start check (--check-start), for packagers and the install test: once the first
// front screen shows in an exposed window, it prints the app's name, its desktop id and the titles
// in the front screen's tab bar, and quits with status 0; when nothing has shown within a minute it
// quits with status 1. A packaged configuration is read before that first frame, so the titles are
// those of its first menu entry.
class StartCheck : public QObject
{
public:
    static constexpr QLatin1String flag{"--check-start"};

    explicit StartCheck(AppLaunch &launch);

private:
    void check();

    AppLaunch &m_launch;
    QTimer m_poll;
    QElapsedTimer m_waited;
};
