#pragma once

#include <QCoreApplication>
#include <QProcess>
#include <QStringList>

// This program run again as a child, for what only the end of a process shows. The child runs what
// arguments name (a test function, a benchmark) with the variable below set, which makes it act as
// the child; its output and its exit status tell the parent what it saw.
namespace OwnChild {

inline constexpr char variable[] = "APP_OWN_CHILD";

inline bool isChild()
{
    return qEnvironmentVariableIsSet(variable);
}

// Starts the child with arguments, its output and errors on one channel.
inline void start(QProcess &child, const QStringList &arguments)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(variable), QStringLiteral("1"));
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(), arguments);
}

} // namespace OwnChild
