#pragma once

#include "social/graph/GraphProvider.h"

// The media of an Instagram business account: identifier the account, key its access token.
class InstagramProvider : public GraphProvider
{
public:
    InstagramProvider();

protected:
    std::shared_ptr<const SocialItem> itemFrom(const QJsonValue &element) const override;
};
