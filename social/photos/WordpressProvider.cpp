/*
 * Fetches a WordPress site's posts through the WordPress client instead of by address, and turns
 * each post's featured image into a photo. The address and parsing overrides give nothing, so only
 * fetch produces photos.
 */
#include "social/photos/WordpressProvider.h"

#include "articles/wordpress/WordpressClient.h"
#include "listkit/records/WPPost.h"

namespace {

// Returns the first candidate that is present and not empty, or none when every candidate is
// missing or empty.
std::optional<QString> firstAddress(std::initializer_list<std::optional<QString>> candidates)
{
    for (const std::optional<QString> &candidate : candidates) {
        if (candidate && !candidate->isEmpty())
            return candidate;
    }
    return std::nullopt;
}

} // namespace

std::optional<QUrl> WordpressProvider::requestUrl(const QStringList &, qint64) const
{
    return std::nullopt;
}

QList<Photo> WordpressProvider::parseRequest(const QStringList &, const QString &) const
{
    return {};
}

void WordpressProvider::fetch(const QStringList &params, qint64 page, QObject *context,
                              PhotosCompletion completion) const
{
    // Without a site name there is nothing to ask, so the page fails through the base class.
    if (params.isEmpty()) {
        failForInvalidConfiguration(context, std::move(completion));
        return;
    }
    RequestParams request;
    request.page = page;
    // params.value(1) gives an empty string when there is no second argument, so the category is
    // set only when it is given and not empty.
    if (!params.value(1).isEmpty())
        request.category = params.at(1);
    WordpressClient().getContent(params.first(), request, RecordType::Post, context,
                                 [completion = std::move(completion)](bool success,
                                                                      const std::optional<WPRecordList> &records) {
                                     if (!success) {
                                         completion(false, std::nullopt);
                                         return;
                                     }
                                     // A success that carries no records gives an empty list of
                                     // photos, not a failure.
                                     completion(true, photosFromPosts(records.value_or(WPRecordList())));
                                 });
}

QList<Photo> WordpressProvider::photosFromPosts(const WPRecordList &posts)
{
    QList<Photo> photos;
    for (const auto &record : posts) {
        // Records that are not posts are skipped.
        const auto post = std::dynamic_pointer_cast<WPPost>(record);
        if (!post)
            continue;
        const WPAttachment &featured = post->featured_media;
        // For example, with no thumbnail size and an empty post thumbnail, the photo's thumbnail
        // falls back to the full image address.
        photos.append(Photo{featured.url, firstAddress({featured.sizes.thumbnail, post->thumbnail.url, featured.url})});
    }
    return photos;
}
