/*
 * Builds the Tumblr API address for one page of a blog's posts, and turns an answer body into the
 * photos of its photo posts. The blog name is joined to the configured blog domain, and the page
 * number becomes an offset counted in pageSize steps.
 */
#include "social/photos/TumblrProvider.h"

#include "app/config/Config.h"
#include "listkit/text/QueryValue.h"
#include "platform/json/JsonRead.h"

#include <QJsonDocument>
#include <QJsonObject>

using namespace Qt::StringLiterals;

// Page 1 starts at offset 0 and page 2 at offset pageSize, so a page below 1 gives a negative
// offset.
std::optional<QUrl> TumblrProvider::requestUrl(const QStringList &params, qint64 page) const
{
    // With no blog name there is no address to ask.
    if (params.isEmpty())
        return std::nullopt;
    const QString blog = encodedQueryValue(params.first()) + u'.' + Config::tumblrBlogDomain();
    // One arg() call for all values: an encoded key holds "%" sequences a second call would read.
    return QUrl(Config::tumblrApiRoot() + u"/v2/blog/"_s + blog
                + u"/posts?api_key=%1&type=photo&offset=%2&limit=%3"_s.arg(encodedQueryValue(Config::tumblrApiKey()),
                                                                           QString::number((page - 1) * pageSize),
                                                                           QString::number(pageSize)));
}

QList<Photo> TumblrProvider::parseRequest(const QStringList &, const QString &body) const
{
    // A body that is not a JSON object gives an empty object, so the loop finds no posts.
    const QJsonValue answer = QJsonDocument::fromJson(body.toUtf8()).object();
    QList<Photo> photos;
    for (const QJsonValue &post : JsonRead::listForm(answer["response"_L1]["posts"_L1])) {
        // Posts of other types are skipped, so a page can hold fewer photos than posts.
        if (post["type"_L1].toString() == "photo"_L1)
            photos.append(Photo::initFromTumblr(post));
    }
    return photos;
}
