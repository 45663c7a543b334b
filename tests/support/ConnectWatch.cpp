#include "ConnectWatch.h"

#include "RunFindings.h"

#include <cstring>

namespace ConnectWatch {
namespace {

RunFindings &refused()
{
    static RunFindings findings("A connection was refused");
    return findings;
}

} // namespace

void see(const QMessageLogContext &context, const QString &message)
{
    // Qt reports these under its own category, or (older paths) with the prefix alone.
    const bool connectCategory = context.category && std::strcmp(context.category, "qt.core.qobject.connect") == 0;
    if (connectCategory || message.startsWith(QLatin1String("QObject::connect")))
        refused().record(message);
}

int verdict(int result)
{
    return refused().verdict(result);
}

} // namespace ConnectWatch
