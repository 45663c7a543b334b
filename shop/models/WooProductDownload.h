#pragma once

#include <QJsonObject>
#include <QString>
#include <QUrl>
#include <optional>

// A downloadable file of a product.
struct WooProductDownload
{
    std::optional<QString> id;
    std::optional<QString> name;
    std::optional<QUrl> file;

    static WooProductDownload fromJson(const QJsonObject &json);
};
