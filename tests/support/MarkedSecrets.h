/*
 * A ScopedConfig whose settings function sets each listed secret setting to the SecretMarkers
 * constant of the same name, for the life of the scope.
 */
#pragma once

#include "ScopedConfig.h"
#include "SecretMarkers.h"

// Every secret setting of the build set to its marker for one scope.
class MarkedSecrets : public ScopedConfig
{
public:
    MarkedSecrets()
        : ScopedConfig([](Config::Settings &settings) {
            using namespace SecretMarkers;
            // The settings are assigned one by one, so a secret setting added to Config::Settings
            // stays unmarked until it gets a line here.
            settings.mapsApiKey = mapsApiKey;
            settings.vimeoAccessToken = vimeoAccessToken;
            settings.soundCloudClientId = soundCloudClientId;
            settings.soundCloudClientSecret = soundCloudClientSecret;
            settings.pinterestAccessToken = pinterestAccessToken;
            settings.twitterConsumerKey = twitterConsumerKey;
            settings.twitterConsumerSecret = twitterConsumerSecret;
            settings.twitterAccessToken = twitterAccessToken;
            settings.twitterAccessTokenSecret = twitterAccessTokenSecret;
            settings.tumblrApiKey = tumblrApiKey;
            settings.flickrApiKey = flickrApiKey;
            settings.shopConsumerKey = shopConsumerKey;
            settings.shopConsumerSecret = shopConsumerSecret;
        })
    {
    }
};
