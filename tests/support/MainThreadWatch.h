#pragma once

#include <QElapsedTimer>
#include <QString>
#include <QTimer>
#include <algorithm>

// How long the main thread was held while it lives: a 10 ms timer on the main thread, and the
// longest time between two of its turns (the time since the last one counts too, so a thread
// still held shows). A window whose main thread is held paints nothing and takes no input.
class MainThreadWatch
{
public:
    static constexpr int tickMs = 10;
    // Longer than any turn of a loaded machine, far shorter than a slow server's delay.
    static constexpr qint64 toleratedGapMs = 2000;

    MainThreadWatch()
    {
        m_timer.setTimerType(Qt::PreciseTimer);
        QObject::connect(&m_timer, &QTimer::timeout,
                         [this] { m_longestMs = std::max(m_longestMs, m_sinceTick.restart()); });
        m_timer.start(tickMs);
        m_sinceTick.start();
    }

    qint64 longestGapMs() const { return std::max(m_longestMs, m_sinceTick.elapsed()); }
    bool keptAnswering() const { return longestGapMs() <= toleratedGapMs; }
    QString verdict() const { return QString::fromLatin1("the main thread was held for %1 ms").arg(longestGapMs()); }

private:
    QTimer m_timer;
    QElapsedTimer m_sinceTick;
    qint64 m_longestMs = 0;
};
