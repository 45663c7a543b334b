/*
 * Checks each line against every marker and records matching lines into one function-local static
 * RunFindings, whose verdict later prints them and fails the run.
 */
#include "SecretWatch.h"

#include "RunFindings.h"
#include "SecretMarkers.h"
#include "platform/foundation/Log.h"

#include <algorithm>
#include <cstdio>

namespace SecretWatch {
namespace {

RunFindings &leaks()
{
    static RunFindings findings("A secret marker reached the console or a Qt message");
    return findings;
}

} // namespace

void see(const QString &line)
{
    const QStringList markers = SecretMarkers::all();
    if (std::any_of(markers.begin(), markers.end(), [&](const QString &marker) { return line.contains(marker); }))
        leaks().record(line);
}

void watchConsole()
{
    // Each log line is checked before it is written to stderr and flushed.
    platform::setLogSink([](const QString &line) {
        see(line);
        std::fprintf(stderr, "%s\n", line.toUtf8().constData());
        std::fflush(stderr);
    });
}

int verdict(int result)
{
    return leaks().verdict(result);
}

} // namespace SecretWatch
