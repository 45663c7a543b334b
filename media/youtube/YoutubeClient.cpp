#include "media/youtube/YoutubeClient.h"

#include "app/config/Config.h"
#include "listkit/text/QueryValue.h"
#include "media/youtube/YoutubePage.h"
#include "platform/foundation/Log.h"
#include "platform/network/JsonPageRequest.h"

using namespace Qt::StringLiterals;

namespace {

// The part of the address after the API root, up to the key.
std::optional<QString> endpoint(const QString &id, YoutubeRequestType type, const std::optional<QString> &search)
{
    switch (type) {
    case YoutubeRequestType::playlist:
        return u"playlistItems?part=snippet&playlistId="_s + id + u"&maxResults=20"_s;
    case YoutubeRequestType::live:
        return u"search?part=snippet&channelId="_s + id + u"&type=video&eventType=live&maxResults=20"_s;
    case YoutubeRequestType::channel:
        return u"search?part=snippet&channelId="_s + id + u"&type=video&order=date&maxResults=20"_s;
    case YoutubeRequestType::search:
        return u"search?part=snippet&type=video&channelId="_s + id + u"&q="_s
               + encodedQueryValue(search.value_or(QString())) + u"&maxResults=20"_s;
    case YoutubeRequestType::related:
        return u"search?part=snippet&relatedToVideoId="_s + id + u"&type=video"_s;
    }
    return std::nullopt;
}

// The address of one request on the API root, every value in it encoded as a query value; none
// for a type outside YoutubeRequestType.
std::optional<QUrl> requestUrl(const QString &identifier, const QString &apiKey, YoutubeRequestType type,
                               const std::optional<QString> &search, const std::optional<QString> &pageToken)
{
    const auto path = endpoint(encodedQueryValue(identifier), type, search);
    if (!path)
        return std::nullopt;
    QString address = Config::youtubeApiRoot() + *path + u"&key="_s + encodedQueryValue(apiKey);
    // Paged lists always name the page, with an empty token on the first one.
    if (type != YoutubeRequestType::related)
        address += u"&pageToken="_s + encodedQueryValue(pageToken.value_or(QString()));
    return QUrl(address);
}

} // namespace

void YoutubeClient::requestVideos(const QString &identifier, const QString &apiKey, YoutubeRequestType type,
                                  const std::optional<QString> &search, const std::optional<QString> &pageToken,
                                  QObject *context, Completion completion)
{
    const auto address = requestUrl(identifier, apiKey, type, search, pageToken);
    if (!address)
        platform::log(u"Unknown YouTube request type %1"_s.arg(int(type)));
    // The pool maps the answer: it gets the web root now, as it reads no settings.
    platform::JsonPageRequest(address).send<YoutubePage>(
        context,
        [webRoot = Config::youtubeWebRoot()](const QJsonValue &answer) {
            return YoutubePage::fromAnswer(answer, webRoot);
        },
        [completion](std::optional<YoutubePage> page, const platform::PageFailure &) {
            if (page)
                completion(true, page->nextPageToken, page->videos);
            else
                completion(false, std::nullopt, {});
        });
}
