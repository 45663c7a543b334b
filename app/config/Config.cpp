#include "app/config/Config.h"

#include "ConfigDefaults.h"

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
    settings.configUrl = QString::fromUtf8(config_defaults::configUrl);
    settings.mapsApiKey = QString::fromUtf8(config_defaults::mapsApiKey);
    settings.bannerAdUnitId = QString::fromUtf8(config_defaults::bannerAdUnitId);
    settings.interstitialAdUnitId = QString::fromUtf8(config_defaults::interstitialAdUnitId);
    settings.pushAppId = QString::fromUtf8(config_defaults::pushAppId);
    settings.privacyPolicyUrl = QString::fromUtf8(config_defaults::privacyPolicyUrl);
    settings.contactPageUrl = QString::fromUtf8(config_defaults::contactPageUrl);
    settings.aboutText = QString::fromUtf8(config_defaults::aboutText);
    settings.wordpressComApiRoot = QString::fromUtf8(config_defaults::wordpressComApiRoot);
    settings.disqusHost = QString::fromUtf8(config_defaults::disqusHost);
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
