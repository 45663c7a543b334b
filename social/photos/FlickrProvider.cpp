#include "social/photos/FlickrProvider.h"

#include "app/config/Config.h"
#include "listkit/text/QueryValue.h"
#include "platform/json/JsonRead.h"

#include <QJsonDocument>
#include <QJsonObject>

using namespace Qt::StringLiterals;

namespace {

constexpr QStringView wrapperStart = u"jsonFlickrApi(";

bool isGallery(const QStringList &params)
{
    return params.value(1) == u"gallery"_s;
}

// The JSON inside the wrapper the service puts around its answers; an answer without the whole
// wrapper stays as it is.
QStringView unwrapped(QStringView body)
{
    body = body.trimmed();
    if (body.startsWith(wrapperStart) && body.endsWith(u')'))
        return body.sliced(wrapperStart.size(), body.size() - wrapperStart.size() - 1);
    return body;
}

} // namespace

std::optional<QUrl> FlickrProvider::requestUrl(const QStringList &params, qint64 page) const
{
    if (params.size() < 2)
        return std::nullopt;
    const bool gallery = isGallery(params);
    // One arg() call for all values: encoded values hold "%" sequences a second call would read.
    return QUrl(Config::flickrApiRoot()
                + u"/services/rest/?method=flickr.%1.getPhotos&api_key=%2&%3=%4&format=json"
                  "&extras=path_alias,url_o,url_c,url_b,url_z&per_page=%5&page=%6"_s.arg(
                      gallery ? u"galleries"_s : u"photosets"_s, encodedQueryValue(Config::flickrApiKey()),
                      gallery ? u"gallery_id"_s : u"photoset_id"_s, encodedQueryValue(params.first()),
                      QString::number(pageSize), QString::number(page)));
}

QList<Photo> FlickrProvider::parseRequest(const QStringList &params, const QString &body) const
{
    const QJsonValue answer = QJsonDocument::fromJson(unwrapped(body).toUtf8()).object();
    const QJsonValue list = answer[isGallery(params) ? "photos"_L1 : "photoset"_L1]["photo"_L1];
    QList<Photo> photos;
    for (const QJsonValue &photo : JsonRead::listForm(list))
        photos.append(Photo::initFromFlickr(photo));
    return photos;
}
