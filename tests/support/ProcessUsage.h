#pragma once

#include <QString>
#include <QTimer>
#include <QtGlobal>

// What this process holds and spends, as the system counts it.
namespace ProcessUsage {
// Not counting the background pool's, which come and go with the work it is given, up to its own
// bound.
int threads();
// Those the system knows by name (as QThread names them, cut to the system's 15 characters): one that
// has ended for good is not counted, whatever Qt's objects say.
int threadsNamed(const QString &name);
int descriptors();
// The processor time it has used so far, in all its threads.
qint64 cpuMs();
} // namespace ProcessUsage

// The most threads and descriptors the process held while it lives, looked at every few
// milliseconds on the main thread.
class UsagePeak
{
public:
    UsagePeak();

    int threads() const { return m_threads; }
    int descriptors() const { return m_descriptors; }
    // Looks no more, which costs the process something of its own.
    void stop() { m_timer.stop(); }

private:
    void look();

    QTimer m_timer;
    int m_threads = 0;
    int m_descriptors = 0;
};
