#pragma once

#include <QString>

namespace platform {

// The app's small persistent key-value store (QSettings in the user's scope).
class UserDefaults
{
public:
    // Whether any value is stored under key, whatever its type.
    static bool contains(const QString &key);
    static QString string(const QString &key);
    static void setString(const QString &key, const QString &value);
    static void remove(const QString &key);
};

} // namespace platform
