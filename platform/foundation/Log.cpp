#include "platform/foundation/Log.h"

#include <cstdio>

namespace platform {
namespace {
LogSink &currentSink()
{
    static LogSink sink;
    return sink;
}
} // namespace

void log(const QString &line)
{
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
    currentSink() = std::move(sink);
}

} // namespace platform
