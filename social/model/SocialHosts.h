#pragma once

#include "app/config/Config.h"

#include <QString>

// The fixed web hosts that social items and pages are addressed on. Read from the settings on the
// main thread when a request starts; parsing on the background pool reads only this copy.
struct SocialHosts
{
    QString graphApiRoot;
    QString facebookWebRoot;
    QString pinterestApiRoot;
    QString twitterWebRoot;

    static SocialHosts fromConfig()
    {
        return {Config::graphApiRoot(), Config::facebookWebRoot(), Config::pinterestApiRoot(),
                Config::twitterWebRoot()};
    }
};
