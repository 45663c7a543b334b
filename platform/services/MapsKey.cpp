/*
 * Keeps the last key given in a function-local static, and the log says only whether one was
 * given, never the key itself.
 */
#include "platform/services/MapsKey.h"

#include "platform/foundation/Log.h"

namespace platform {

namespace {
QString &storedKey()
{
    static QString key;
    return key;
}
} // namespace

void MapsKey::provide(const QString &key)
{
    storedKey() = key;
    log(key.isEmpty() ? QStringLiteral("Maps: no API key provided") : QStringLiteral("Maps: API key provided"));
}

QString MapsKey::key()
{
    return storedKey();
}

} // namespace platform
