#pragma once

#include <QString>
#include <QStringList>

// The per-build settings of the app, fixed when it is built (see cmake/Settings.cmake). Tests
// replace them for a scope through ScopedConfig; nothing else changes them at run time.
class Config
{
public:
    struct Settings
    {
        QString configUrl;
        QString mapsApiKey;
        QString bannerAdUnitId;
        QString interstitialAdUnitId;
        QString pushAppId;
        QString privacyPolicyUrl;
        QString contactPageUrl;
        QString aboutText;
        // Web links containing one of these open outside the app from the web page screen.
        QStringList externalUrlFragments;
        // Fixed remote hosts, settings so that tests can point them at a local server.
        QString wordpressComApiRoot;
        QString disqusHost;
    };

    static const Settings &current();
    static void replace(const Settings &settings);
    static Settings shipped();

    static QString configUrl() { return current().configUrl; }
    static QString mapsApiKey() { return current().mapsApiKey; }
    static QString bannerAdUnitId() { return current().bannerAdUnitId; }
    static QString interstitialAdUnitId() { return current().interstitialAdUnitId; }
    static QString pushAppId() { return current().pushAppId; }
    static QString privacyPolicyUrl() { return current().privacyPolicyUrl; }
    static QString contactPageUrl() { return current().contactPageUrl; }
    static QString aboutText() { return current().aboutText; }
    static QStringList externalUrlFragments() { return current().externalUrlFragments; }
    static QString wordpressComApiRoot() { return current().wordpressComApiRoot; }
    static QString disqusHost() { return current().disqusHost; }
};
