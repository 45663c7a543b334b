#include "platform/foundation/Log.h"

#include <QMutex>
#include <cstdio>

namespace platform {
namespace {
LogSink &currentSink()
{
    static LogSink sink;
    return sink;
}

// Background work logs too; lines must neither interleave nor race with a test's sink.
QMutex &logMutex()
{
    static QMutex mutex;
    return mutex;
}
} // namespace

void log(const QString &line)
{
    QMutexLocker lock(&logMutex());
    if (const LogSink &sink = currentSink()) {
        sink(line);
        return;
    }
    const QByteArray bytes = line.toUtf8();
    std::fprintf(stderr, "%s\n", bytes.constData());
    std::fflush(stderr);
}

void setLogSink(LogSink sink)
{
    QMutexLocker lock(&logMutex());
    currentSink() = std::move(sink);
}

} // namespace platform
