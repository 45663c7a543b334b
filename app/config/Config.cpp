/*
 * Keeps one process-wide Settings, initialised from the shipped values the first time it is read
 * or replaced. replace overwrites it for every later reader.
 */
#include "app/config/Config.h"

namespace {
Config::Settings &mutableSettings()
{
    static Config::Settings settings = Config::shipped();
    return settings;
}
} // namespace

Config::Settings Config::shipped()
{
    Settings settings;
// Each APP_SETTINGS entry is assigned its shipped string; externalUrlFragments is not among them,
// so it stays empty.
#define APP_SETTING_SHIPPED(name, shippedValue) settings.name = QStringLiteral(shippedValue);
    APP_SETTINGS(APP_SETTING_SHIPPED)
#undef APP_SETTING_SHIPPED
    return settings;
}

const Config::Settings &Config::current()
{
    return mutableSettings();
}

void Config::replace(const Settings &settings)
{
    mutableSettings() = settings;
}
