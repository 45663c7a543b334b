/*
 * Gives the app's data location, creating it with its parents; empty when there is none or
 * creating it fails.
 */
#include "platform/foundation/AppDataFolder.h"

#include <QDir>
#include <QStandardPaths>

namespace platform {

QString documentsDirectory()
{
    const QString path = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    if (path.isEmpty() || !QDir().mkpath(path))
        return {};
    return path;
}

} // namespace platform
