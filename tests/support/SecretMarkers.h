#pragma once

#include <QString>
#include <QStringList>

// Distinct stand-ins for every key, token, secret and password the app handles. Tests hand these
// to the app instead of made-up secrets, so that SecretWatch can tell when one reaches a console
// line or a Qt message. Only unreserved characters: an address or a form carries them unchanged.
namespace SecretMarkers {

inline const QString youtubeKey = QStringLiteral("MARKER_youtubeKey_7b2e");
inline const QString graphAccessToken = QStringLiteral("MARKER_graphAccessToken_51c0");
inline const QString mapsApiKey = QStringLiteral("MARKER_mapsApiKey_c93d");
inline const QString vimeoAccessToken = QStringLiteral("MARKER_vimeoAccessToken_2af1");
inline const QString soundCloudClientId = QStringLiteral("MARKER_soundCloudClientId_88e4");
inline const QString soundCloudClientSecret = QStringLiteral("MARKER_soundCloudClientSecret_06bd");
inline const QString soundCloudAccessToken = QStringLiteral("MARKER_soundCloudAccessToken_e71a");
inline const QString pinterestAccessToken = QStringLiteral("MARKER_pinterestAccessToken_3d95");
inline const QString twitterConsumerKey = QStringLiteral("MARKER_twitterConsumerKey_a40f");
inline const QString twitterConsumerSecret = QStringLiteral("MARKER_twitterConsumerSecret_f6c2");
inline const QString twitterAccessToken = QStringLiteral("MARKER_twitterAccessToken_19d8");
inline const QString twitterAccessTokenSecret = QStringLiteral("MARKER_twitterAccessTokenSecret_7c63");
inline const QString tumblrApiKey = QStringLiteral("MARKER_tumblrApiKey_b5e0");
inline const QString flickrApiKey = QStringLiteral("MARKER_flickrApiKey_0d4a");
inline const QString shopConsumerKey = QStringLiteral("MARKER_shopConsumerKey_62f7");
inline const QString shopConsumerSecret = QStringLiteral("MARKER_shopConsumerSecret_9e31");
inline const QString shopPassword = QStringLiteral("MARKER_shopPassword_4b86");
inline const QString shopToken = QStringLiteral("MARKER_shopToken_d2c5");

inline QStringList all()
{
    return {youtubeKey,
            graphAccessToken,
            mapsApiKey,
            vimeoAccessToken,
            soundCloudClientId,
            soundCloudClientSecret,
            soundCloudAccessToken,
            pinterestAccessToken,
            twitterConsumerKey,
            twitterConsumerSecret,
            twitterAccessToken,
            twitterAccessTokenSecret,
            tumblrApiKey,
            flickrApiKey,
            shopConsumerKey,
            shopConsumerSecret,
            shopPassword,
            shopToken};
}

} // namespace SecretMarkers
