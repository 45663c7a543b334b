#include "ProcessUsage.h"

#include <QDir>
#include <QFile>
#include <algorithm>
#include <sys/resource.h>

using namespace Qt::StringLiterals;

namespace ProcessUsage {
namespace {

int entriesOf(const char *folder)
{
    return int(QDir(QString::fromLatin1(folder)).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).size());
}

} // namespace

int threads()
{
    const QDir tasks(u"/proc/self/task"_s);
    int count = 0;
    for (const QString &task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile name(tasks.filePath(task + u"/comm"_s));
        // Qt names the pool's threads so; the system keeps the first 15 characters of a name.
        if (!name.open(QIODevice::ReadOnly) || name.readAll().trimmed() != "Thread (pooled)")
            ++count;
    }
    return count;
}

int descriptors()
{
    // Listing the folder opens one more, which the count leaves out.
    return entriesOf("/proc/self/fd") - 1;
}

qint64 cpuMs()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto ms = [](const timeval &time) { return qint64(time.tv_sec) * 1000 + time.tv_usec / 1000; };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

} // namespace ProcessUsage

UsagePeak::UsagePeak()
{
    QObject::connect(&m_timer, &QTimer::timeout, [this] { look(); });
    m_timer.start(5);
    look();
}

void UsagePeak::look()
{
    m_threads = std::max(m_threads, ProcessUsage::threads());
    m_descriptors = std::max(m_descriptors, ProcessUsage::descriptors());
}
