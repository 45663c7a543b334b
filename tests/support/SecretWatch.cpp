#include "SecretWatch.h"

#include "SecretMarkers.h"
#include "platform/foundation/Log.h"

#include <QMutex>
#include <QtTest/QtTest>
#include <algorithm>
#include <cstdio>

namespace SecretWatch {
namespace {

QMutex &leakMutex()
{
    static QMutex mutex;
    return mutex;
}

QStringList &leakedLines()
{
    static QStringList lines;
    return lines;
}

QtMessageHandler &testRunHandler()
{
    static QtMessageHandler handler = nullptr;
    return handler;
}

void watchMessage(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    see(message);
    if (QtMessageHandler next = testRunHandler())
        next(type, context, message);
}

} // namespace

void watchMessages()
{
    testRunHandler() = qInstallMessageHandler(watchMessage);
}

void see(const QString &line)
{
    const QStringList markers = SecretMarkers::all();
    if (std::none_of(markers.begin(), markers.end(), [&](const QString &marker) { return line.contains(marker); }))
        return;
    QMutexLocker lock(&leakMutex());
    const char *function = QTest::currentTestFunction();
    const char *row = QTest::currentDataTag();
    leakedLines().append(QStringLiteral("%1(%2): %3")
                             .arg(QLatin1String(function ? function : "outside a test"), QLatin1String(row ? row : ""), line));
}

void watchConsole()
{
    platform::setLogSink([](const QString &line) {
        see(line);
        std::fprintf(stderr, "%s\n", line.toUtf8().constData());
        std::fflush(stderr);
    });
}

int verdict(int result)
{
    const QStringList leaked = [] {
        QMutexLocker lock(&leakMutex());
        return leakedLines();
    }();
    for (const QString &line : leaked)
        std::fprintf(stderr, "FAIL! A secret marker reached the console or a Qt message in %s\n", qPrintable(line));
    return leaked.isEmpty() ? result : std::max(result, 1);
}

} // namespace SecretWatch
