#include "social/facebook/FacebookProvider.h"

using namespace Qt::StringLiterals;

// Up to 50 comments and no likes: only the totals of their summaries are shown.
FacebookProvider::FacebookProvider()
    : GraphProvider(
        {"posts/"_L1,
         "comments.limit(50).summary(1),likes.limit(0).summary(1),from,picture,message,story,id,created_time,"
         "full_picture,attachments%7Btitle,url_unshimmed,media,media_type,subattachments%7D"_L1,
         false})
{
}

std::shared_ptr<const SocialItem> FacebookProvider::itemFrom(const QJsonValue &element) const
{
    return SocialItem::initFromFacebook(element, hosts);
}
