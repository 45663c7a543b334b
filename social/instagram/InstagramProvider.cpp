/*
 * Gives GraphProvider Instagram's media edge, field list and cursor paging, and turns each element
 * of an answer's "data" into a post through SocialItem.
 */
#include "social/instagram/InstagramProvider.h"

using namespace Qt::StringLiterals;

// Instagram pages by cursor: its "next" addresses carry "after".
InstagramProvider::InstagramProvider()
    : GraphProvider(
        {"media"_L1,
         "caption,id,ig_id,comments_count,timestamp,permalink,owner%7Bprofile_picture_url,name%7D,media_url,"
         "media_type,like_count,comments,username,children%7Bmedia_url,media_type%7D,thumbnail_url"_L1,
         true})
{
}

std::shared_ptr<const SocialItem> InstagramProvider::itemFrom(const QJsonValue &element) const
{
    return SocialItem::initFromInstagram(element);
}
