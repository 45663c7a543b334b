#pragma once

#include "social/model/SocialProvider.h"

// The pins of a Pinterest board: identifier "user/board", key the access token. A later page is
// the previous answer's "page"."next" address itself.
class PinterestProvider : public SocialProvider
{
public:
    std::optional<QString> requestUrl(const QString &identifier, const std::optional<QString> &key,
                                      const SocialRequestParams &params) const override;
    SocialPage parseRequest(const QJsonValue &json) const override;
};
