/*
 * Each call opens a default-constructed QSettings, so all of them share the application's settings
 * store; writes and removals call sync() so the change reaches storage before they return.
 */
#include "platform/foundation/UserDefaults.h"

#include <QSettings>

namespace platform {

bool UserDefaults::contains(const QString &key)
{
    return QSettings().contains(key);
}

QString UserDefaults::string(const QString &key)
{
    return QSettings().value(key).toString();
}

void UserDefaults::setString(const QString &key, const QString &value)
{
    QSettings settings;
    settings.setValue(key, value);
    settings.sync();
}

void UserDefaults::remove(const QString &key)
{
    QSettings settings;
    settings.remove(key);
    settings.sync();
}

} // namespace platform
