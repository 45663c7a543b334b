#pragma once

#include "social/graph/GraphProvider.h"

// The posts of a Facebook page: identifier the page, key its access token.
class FacebookProvider : public GraphProvider
{
public:
    FacebookProvider();

protected:
    std::shared_ptr<const SocialItem> itemFrom(const QJsonValue &element) const override;
};
