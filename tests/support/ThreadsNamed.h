#pragma once

#include <QDir>
#include <QFile>
#include <QString>

// How many threads of this process the system knows by name (as QThread names them, cut to the
// system's 15 characters): those that have ended for good are not counted, whatever Qt's objects say.
inline int threadsNamed(const QString &name)
{
    int count = 0;
    const QDir tasks(QStringLiteral("/proc/self/task"));
    for (const QString &task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile comm(tasks.filePath(task + QStringLiteral("/comm")));
        if (comm.open(QIODevice::ReadOnly) && QString::fromLocal8Bit(comm.readAll().trimmed()) == name.left(15))
            ++count;
    }
    return count;
}
