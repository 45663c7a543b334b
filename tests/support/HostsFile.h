#pragma once

#include <QString>
#include <QTemporaryFile>

// Host names of the tests' own that stand for 127.0.0.1, for as long as it lives: a hosts file of its
// own, which the app's name look-ups read instead of the system's (CARES_HOSTS). So a test reaches
// its local servers under as many names, and so as many origins, as it likes.
class HostsFile
{
public:
    // The names pattern.arg(0) to pattern.arg(count - 1).
    HostsFile(const QString &pattern, int count);
    ~HostsFile();
    HostsFile(const HostsFile &) = delete;
    HostsFile &operator=(const HostsFile &) = delete;

private:
    QTemporaryFile m_file;
};
