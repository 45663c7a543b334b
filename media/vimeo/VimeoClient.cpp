#include "media/vimeo/VimeoClient.h"

#include "app/config/Config.h"
#include "listkit/text/QueryValue.h"
#include "media/vimeo/VimeoPage.h"
#include "platform/foundation/Log.h"
#include "platform/network/JsonPageRequest.h"

using namespace Qt::StringLiterals;

namespace {

std::optional<QString> collection(VimeoListKind kind)
{
    switch (kind) {
    case VimeoListKind::album:
        return u"/albums/"_s;
    case VimeoListKind::user:
        return u"/users/"_s;
    }
    return std::nullopt;
}

// The address of one request on the API root, with the access token, every value in it encoded
// as a query value; none for a kind outside VimeoListKind.
std::optional<QUrl> requestUrl(const QString &identifier, VimeoListKind kind, const std::optional<QString> &query,
                               int page)
{
    const auto path = collection(kind);
    if (!path)
        return std::nullopt;
    // The token goes with every request, even an empty one.
    QString address = Config::vimeoApiRoot() + *path + encodedQueryValue(identifier) + u"/videos?per_page=20&page="_s
                      + QString::number(page) + u"&access_token="_s + encodedQueryValue(Config::vimeoAccessToken());
    if (query)
        address += u"&query="_s + encodedQueryValue(*query);
    return QUrl(address);
}

} // namespace

void VimeoClient::requestVideos(const QString &identifier, VimeoListKind kind, const std::optional<QString> &query,
                                int page, QObject *context, Completion completion)
{
    const auto address = requestUrl(identifier, kind, query, page);
    if (!address)
        platform::log(u"Unknown Vimeo list kind %1"_s.arg(int(kind)));
    platform::JsonPageRequest(address).send<VimeoPage>(
        context, &VimeoPage::fromAnswer, [completion](std::optional<VimeoPage> page, const platform::PageFailure &) {
            if (page)
                completion(true, page->hasMore, page->videos);
            else
                completion(false, false, {});
        });
}
