#pragma once

#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <optional>

// An attribute of a product (colour, size) with the options it offers.
struct WooProductAttribute
{
    std::optional<qint64> id;
    std::optional<QString> name;
    std::optional<qint64> position;
    std::optional<bool> visible = false;
    std::optional<bool> variation = false;
    std::optional<QStringList> options;
    // The user's choice; never read from JSON.
    std::optional<QString> selectedOption;

    static WooProductAttribute fromJson(const QJsonObject &json);
};
