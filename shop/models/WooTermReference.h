#pragma once

#include <QJsonObject>
#include <QString>
#include <optional>

// A tag or category as a product names it: id, name and slug.
struct WooTermReference
{
    std::optional<qint64> id;
    std::optional<QString> name;
    std::optional<QString> slug;

    static WooTermReference fromJson(const QJsonObject &json);
};

// A tag of a product.
struct WooProductTag : WooTermReference
{
    static WooProductTag fromJson(const QJsonObject &json) { return {WooTermReference::fromJson(json)}; }
};

// A category a product belongs to (the full category record is WooProductCategory).
struct WooInternalProductCategory : WooTermReference
{
    static WooInternalProductCategory fromJson(const QJsonObject &json) { return {WooTermReference::fromJson(json)}; }
};
