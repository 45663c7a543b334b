#pragma once

#include "social/model/SocialProvider.h"

#include <QLatin1StringView>

// A feed of the Graph API (Facebook page posts, Instagram media): one address form and one answer
// form ("data" and "paging"."next"), each network with its own edge, fields and items.
class GraphProvider : public SocialProvider
{
public:
    std::optional<QString> requestUrl(const QString &identifier, const std::optional<QString> &key,
                                      const SocialRequestParams &params) const override;
    SocialPage parseRequest(const QJsonValue &json) const override;

protected:
    struct Edge
    {
        QLatin1StringView path;   // after the identifier
        QLatin1StringView fields; // as sent: braces already encoded
        bool pagesByCursor;       // later pages also carry "after"
    };
    explicit GraphProvider(const Edge &edge)
        : m_edge(edge)
    {
    }
    virtual std::shared_ptr<const SocialItem> itemFrom(const QJsonValue &element) const = 0;

private:
    Edge m_edge;
};
