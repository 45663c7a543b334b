/*
 * Turns one feed object of Facebook, Instagram, Pinterest or Twitter into a SocialItem that every
 * network fills through the same fields. Each init function allocates a mutable item, copies the
 * members it can read, and returns it as a pointer to const, so later readers cannot change it.
 * The helpers in the anonymous namespace are shared: aspect gives the picture ratio for Facebook,
 * Pinterest and tweets, and the two fill functions pick picture addresses, the ratio and, for
 * tweets, a video. Only the Twitter path sets id.
 */
#include "social/model/SocialItem.h"

#include "listkit/text/DateText.h"
#include "platform/json/JsonRead.h"
#include "social/model/TwitterDateText.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace {

// Whether an object has the member, whatever its value (null too).
bool has(const QJsonValue &value, QLatin1StringView key)
{
    // Indexing a QJsonValue that is not an object also yields undefined, so a lookup under a
    // missing parent answers false rather than failing.
    return !value[key].isUndefined();
}

// Only a positive width and height give a ratio: a missing or zero height would make it infinite.
std::optional<float> aspect(const QJsonValue &width, const QJsonValue &height)
{
    const float across = JsonRead::floatForm(width);
    const float down = JsonRead::floatForm(height);
    // Example: width 1200 and height 800 give 1.5. The finite check still matters when both are
    // positive, since a huge width over a tiny height can overflow the float division.
    if (!(across > 0 && down > 0) || !std::isfinite(across / down))
        return std::nullopt;
    return across / down;
}

// The pictures of a post's attachments: an album gives its sub-attachments, any other attachment
// with media itself. The first entry alone gives the ratio, even when it has no picture.
void fillFacebookPictures(SocialItem &item, const QJsonArray &attachments)
{
    QList<QJsonValue> entries;
    for (const QJsonValue attachment : attachments) {
        // An album's sub-attachments take the place of the album itself, even when the album also
        // has media of its own.
        if (const auto album = JsonRead::list(attachment["subattachments"_L1]["data"_L1]))
            entries.append(QList<QJsonValue>(album->begin(), album->end()));
        else if (has(attachment, "media"_L1))
            entries.append(attachment);
    }
    QStringList urls;
    for (qsizetype index = 0; index < entries.size(); ++index) {
        const QJsonValue media = entries[index]["media"_L1];
        // The index counts entries, not pictures: when entry 0 has no image it is skipped and
        // imageAspect stays unset, even if later entries have pictures.
        if (!has(media, "image"_L1))
            continue;
        const QJsonValue image = media["image"_L1];
        urls.append(JsonRead::textForm(image["src"_L1]));
        if (index == 0)
            item.imageAspect = aspect(image["width"_L1], image["height"_L1]);
    }
    // Set even when empty, so a post whose attachments hold no pictures has an empty list rather
    // than none.
    item.imageUrls = urls;
}

// Every media entry gives a picture, until the first entry turns out to be a playable video.
void fillTweetMedia(SocialItem &item, const QJsonArray &media)
{
    QStringList urls;
    for (qsizetype index = 0; index < media.size(); ++index) {
        const QJsonValue entry = media[index];
        // The picture address is added before the video check, so a video's first entry still
        // contributes its still image.
        urls.append(JsonRead::textForm(entry["media_url_https"_L1]));
        if (index != 0)
            continue;
        const QJsonValue large = entry["sizes"_L1]["large"_L1];
        item.imageAspect = aspect(large["w"_L1], large["h"_L1]);
        // Only entry 0 is examined for a video; later entries only add their pictures.
        const auto variants = JsonRead::list(entry["video_info"_L1]["variants"_L1]);
        if (!variants || variants->isEmpty())
            continue;
        // A streaming playlist ("application/x-mpegURL") cannot be played from the list.
        const QJsonValue variant = variants->first();
        // Only the first variant is tried: if it is not a video type, videoUrl stays unset and the
        // loop goes on collecting the remaining pictures. On a match the loop stops, so the list
        // then holds the first entry's picture alone.
        if (const auto type = JsonRead::text(variant["content_type"_L1]); type && type->contains("video"_L1)) {
            item.videoUrl = JsonRead::text(variant["url"_L1]);
            break;
        }
    }
    item.imageUrls = urls;
}

} // namespace

std::shared_ptr<const SocialItem> SocialItem::initFromFacebook(const QJsonValue &post, const SocialHosts &hosts)
{
    auto item = std::make_shared<SocialItem>();
    item->itemKind = ItemKind::facebook;
    item->text = JsonRead::text(post["message"_L1]);
    item->date = dateText(post["created_time"_L1]);
    item->authorName = JsonRead::text(post["from"_L1]["name"_L1]);
    // Example: a post from id "42" gives graphApiRoot followed by "/v4.0/42/picture".
    item->authorImageUrl = hosts.graphApiRoot + "/v4.0/"_L1 + JsonRead::textForm(post["from"_L1]["id"_L1])
                           + "/picture"_L1;
    item->counterOneCount = JsonRead::integer(post["likes"_L1]["summary"_L1]["total_count"_L1]);
    item->counterTwoCount = JsonRead::integer(post["comments"_L1]["summary"_L1]["total_count"_L1]);

    const QJsonValue first = post["attachments"_L1]["data"_L1][0];
    const auto source = JsonRead::text(first["media"_L1]["source"_L1]);
    // The first attachment's media source doubles as the post address; without it the address is
    // facebookWebRoot, a slash and the post id, for example ".../123_456".
    item->url = source ? *source : hosts.facebookWebRoot + u'/' + JsonRead::textForm(post["id"_L1]);
    // When the type says video but there is no source, videoUrl stays unset.
    if (JsonRead::textForm(first["media_type"_L1]) == "video"_L1)
        item->videoUrl = source;

    // Pictures come from the attachments when there are any; full_picture is the fallback and
    // gives no ratio.
    if (const auto attachments = JsonRead::list(post["attachments"_L1]["data"_L1]);
        attachments && !attachments->isEmpty())
        fillFacebookPictures(*item, *attachments);
    else if (const auto picture = JsonRead::text(post["full_picture"_L1]))
        item->imageUrls = QStringList{*picture};
    return item;
}

std::shared_ptr<const SocialItem> SocialItem::initFromInstagram(const QJsonValue &media)
{
    auto item = std::make_shared<SocialItem>();
    item->itemKind = ItemKind::instagram;
    item->text = JsonRead::text(media["caption"_L1]);
    item->date = dateText(media["timestamp"_L1]);
    item->url = JsonRead::text(media["permalink"_L1]);
    // The comparison is exact and case-sensitive, so only "VIDEO" sets videoUrl.
    if (JsonRead::textForm(media["media_type"_L1]) == "VIDEO"_L1)
        item->videoUrl = JsonRead::text(media["media_url"_L1]);
    item->authorName = JsonRead::text(media["owner"_L1]["name"_L1]);
    item->authorUserName = JsonRead::text(media["username"_L1]);
    item->authorImageUrl = JsonRead::text(media["owner"_L1]["profile_picture_url"_L1]);
    item->counterOneCount = JsonRead::integer(media["like_count"_L1]);
    item->counterTwoCount = JsonRead::integer(media["comments_count"_L1]);

    // A carousel shows its pictures only (a carousel of videos shows none); a single video its
    // thumbnail.
    QStringList urls;
    if (const auto children = JsonRead::list(media["children"_L1]["data"_L1]); children && !children->isEmpty()) {
        for (const QJsonValue child : *children) {
            // Comparing with a string QJsonValue means a missing or non-string media_type never
            // counts as an image.
            if (child["media_type"_L1] == QJsonValue(u"IMAGE"_s))
                urls.append(JsonRead::textForm(child["media_url"_L1]));
        }
    } else if (const auto thumbnail = JsonRead::text(media["thumbnail_url"_L1])) {
        urls.append(*thumbnail);
    } else if (const auto picture = JsonRead::text(media["media_url"_L1])) {
        urls.append(*picture);
    }
    // Assigned even when empty, so the cell sees an empty list rather than an unset one.
    item->imageUrls = urls;
    return item;
}

std::shared_ptr<const SocialItem> SocialItem::initFromPinterest(const QJsonValue &pin)
{
    auto item = std::make_shared<SocialItem>();
    item->itemKind = ItemKind::pinterest;
    item->text = JsonRead::text(pin["note"_L1]);
    item->url = JsonRead::text(pin["original_link"_L1]);
    item->date = dateText(pin["created_at"_L1]);
    const QJsonValue original = pin["image"_L1]["original"_L1];
    // Starting from an empty list means a pin without a picture has an empty list, not an unset
    // one, and no ratio.
    item->imageUrls = QStringList();
    if (const auto picture = JsonRead::text(original["url"_L1])) {
        item->imageUrls->append(*picture);
        item->imageAspect = aspect(original["width"_L1], original["height"_L1]);
    }
    // Pins name no author; the cell shows an empty one rather than none.
    item->authorName = QString();
    item->authorImageUrl = QString();
    item->counterOneCount = JsonRead::integer(pin["counts"_L1]["saves"_L1]);
    item->counterTwoCount = JsonRead::integer(pin["counts"_L1]["comments"_L1]);
    return item;
}

std::shared_ptr<const SocialItem> SocialItem::initFromTwitter(const QJsonValue &tweet, const SocialHosts &hosts)
{
    auto item = std::make_shared<SocialItem>();
    item->itemKind = ItemKind::twitter;
    // The numeric "id" loses digits as a double; only the text form is exact.
    item->id = JsonRead::text(tweet["id_str"_L1]);
    item->text = JsonRead::text(tweet["full_text"_L1]);
    const QJsonValue user = tweet["user"_L1];
    // Without an id there is no status address, so url stays unset.
    if (item->id)
        item->url = hosts.twitterWebRoot + u'/' + JsonRead::textForm(user["screen_name"_L1]) + "/status/"_L1
                    + *item->id;
    // Twitter dates come in their own format and need the dedicated parser rather than dateText.
    item->date = twitterDateText(tweet["created_at"_L1]);
    item->authorName = JsonRead::text(user["name"_L1]);
    item->authorUserName = JsonRead::text(user["screen_name"_L1]);
    item->authorImageUrl = JsonRead::text(user["profile_image_url_https"_L1]);
    item->counterOneCount = JsonRead::integer(tweet["favorite_count"_L1]);
    item->counterTwoCount = JsonRead::integer(tweet["retweet_count"_L1]);
    // Media come only from extended_entities; with none, imageUrls stays unset.
    if (const auto media = JsonRead::list(tweet["extended_entities"_L1]["media"_L1]); media && !media->isEmpty())
        fillTweetMedia(*item, *media);
    return item;
}
