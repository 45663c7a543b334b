#pragma once

#include "articles/wordpress/ContentProvider.h"

// The hosted WordPress service's public API, for a site named by its bare site name. Posts come
// with their attachments inline, so nothing follows up.
class JetPackProvider : public ContentProvider
{
public:
    std::optional<QString> requestUrl(const QString &site, RecordType type, const RequestParams &params) const override;
    std::optional<ParsedContent> parseRequest(const QJsonValue &json, RecordType type) const override;
};
