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

// The name of each thread, as the system keeps it: its first 15 characters.
QStringList threadNames()
{
    const QDir tasks(u"/proc/self/task"_s);
    QStringList names;
    for (const QString &task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile name(tasks.filePath(task + u"/comm"_s));
        if (name.open(QIODevice::ReadOnly))
            names.append(QString::fromLocal8Bit(name.readAll().trimmed()));
    }
    return names;
}

} // namespace

int threads()
{
    // Qt names the pool's threads so.
    return int(threadNames().size()) - threadsNamed(u"Thread (pooled)"_s);
}

int threadsNamed(const QString &name)
{
    return int(threadNames().count(name.left(15)));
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
