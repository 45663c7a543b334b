#include "HostsFile.h"

HostsFile::HostsFile(const QString &pattern, int count)
{
    if (!m_file.open())
        qFatal("The hosts file cannot be written");
    for (int n = 0; n < count; ++n)
        m_file.write("127.0.0.1 " + pattern.arg(n).toLatin1() + '\n');
    // Flushing lets readers see every line while the file stays open.
    m_file.flush();
    qputenv("CARES_HOSTS", m_file.fileName().toLocal8Bit());
}

HostsFile::~HostsFile()
{
    qunsetenv("CARES_HOSTS");
}
