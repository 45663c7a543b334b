/*
 * Builds the address of a Pinterest board's pins and reads an answer's pins together with the
 * address of its next page.
 */
#include "social/pinterest/PinterestProvider.h"

#include "platform/foundation/UrlPolicy.h"
#include "platform/json/JsonRead.h"

#include <QUrl>

using namespace Qt::StringLiterals;

std::optional<QString> PinterestProvider::requestUrl(const QString &identifier, const std::optional<QString> &key,
                                                     const SocialRequestParams &params) const
{
    // A later page is fetched from the stored next address exactly as it came.
    if (params.nextPageToken)
        return params.nextPageToken;
    // Each segment is encoded on its own, so the "/" between user and board stays a path separator
    // while a "/" or space inside a name cannot.
    QStringList board = identifier.split(u'/');
    for (QString &segment : board)
        segment = encodedValue(segment);
    return hosts.pinterestApiRoot + "/v1/boards/"_L1 + board.join(u'/')
           + "/pins/?fields=id,original_link,note,image,media,attribution,created_at,counts&limit=100&access_token="_L1
           + encodedValue(key.value_or(QString()));
}

SocialPage PinterestProvider::parseRequest(const QJsonValue &json) const
{
    SocialPage page;
    page.items = itemsOf(json["data"_L1], SocialItem::initFromPinterest);
    // A next value that is missing or not text leaves no token, which ends the feed.
    const auto next = JsonRead::text(json["page"_L1]["next"_L1]);
    // The next address is fetched as it comes, token and all: only one on the API's own origin is
    // followed.
    if (next && platform::UrlPolicy::isSameOrigin(QUrl::fromEncoded(next->toUtf8()), QUrl(hosts.pinterestApiRoot)))
        page.nextPageToken = next;
    return page;
}
