#include "media/soundcloud/SoundCloudAPI.h"

#include "app/config/Config.h"
#include "media/soundcloud/AccessTokenAdapter.h"
#include "platform/foundation/Log.h"
#include "platform/json/JsonRead.h"
#include "platform/network/HttpClient.h"
#include "platform/network/JsonPageRequest.h"

#include <QJsonObject>
#include <QUrl>
#include <QUrlQuery>

using namespace Qt::StringLiterals;

namespace {

// QUrlQuery takes "%" and two hex digits for an escape; the settings are literal text.
QString literal(const QString &text)
{
    return QString(text).replace(u'%', "%25"_L1);
}

std::optional<QString> accessTokenOf(const platform::HttpResponse &response)
{
    if (response.statusCode != 200)
        return std::nullopt;
    const auto json = JsonRead::document(response.body);
    return json ? JsonRead::text((*json)[u"access_token"_s]) : std::nullopt;
}

} // namespace

SoundCloudAPI &SoundCloudAPI::shared()
{
    static SoundCloudAPI *instance = new SoundCloudAPI;
    return *instance;
}

void SoundCloudAPI::requestAccessToken(QObject *context, TokenCompletion completion)
{
    QUrlQuery form;
    form.addQueryItem(u"grant_type"_s, u"client_credentials"_s);
    form.addQueryItem(u"client_id"_s, literal(Config::soundCloudClientId()));
    form.addQueryItem(u"client_secret"_s, literal(Config::soundCloudClientSecret()));
    const QUrl address(Config::soundCloudApiRoot() + "/oauth2/token"_L1);
    platform::HttpClient::postForm(address, form, context,
                                   [completion = std::move(completion)](const platform::HttpResponse &response) {
                                       const auto token = accessTokenOf(response);
                                       if (!token) {
                                           // Neither the answer nor the form: either may echo the secret.
                                           platform::log(u"Error"_s);
                                           completion(QString(), false);
                                           return;
                                       }
                                       completion(*token, true);
                                   });
}

void SoundCloudAPI::requestTracks(const QString &token, const QString &address, QObject *context,
                                  TracksCompletion completion)
{
    using platform::JsonPageRequest;
    m_sessionManager.setRequestAdapter(std::make_shared<AccessTokenAdapter>(token));
    JsonPageRequest request{QUrl(address)};
    request.session = &m_sessionManager;
    // An error status's JSON body is read like a page: an error object holds no tracks.
    request.statusRule = JsonPageRequest::StatusRule::Any;
    request.announce = JsonPageRequest::Announce::Quiet;
    // An empty body is no JSON either: the list hears of it instead of waiting for ever.
    request.send<Tracks>(
        context, [](const QJsonValue &answer) { return std::optional(SoundCloudSong::parseTracks(answer)); },
        [completion = std::move(completion)](std::optional<Tracks> tracks, const platform::PageFailure &) {
            if (tracks)
                completion(std::move(tracks), std::nullopt);
            else
                completion(std::nullopt, u"no connection"_s);
        });
}
