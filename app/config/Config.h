#pragma once

#include "ConfigDefaults.h"

#include <QString>
#include <QStringList>

// The per-build settings of the app, fixed when it is built (see cmake/Settings.cmake). Tests
// replace them for a scope through ScopedConfig; nothing else changes them at run time.
class Config
{
public:
    struct Settings
    {
#define APP_SETTING_FIELD(name, shippedValue) QString name;
        APP_SETTINGS(APP_SETTING_FIELD)
#undef APP_SETTING_FIELD
        // Web links containing one of these open outside the app from the web page screen.
        QStringList externalUrlFragments;
    };

    static const Settings &current();
    static void replace(const Settings &settings);
    static Settings shipped();

#define APP_SETTING_GETTER(name, shippedValue)                                                                         \
    static QString name()                                                                                              \
    {                                                                                                                  \
        return current().name;                                                                                         \
    }
    APP_SETTINGS(APP_SETTING_GETTER)
#undef APP_SETTING_GETTER
    static QStringList externalUrlFragments()
    {
        return current().externalUrlFragments;
    }
};
