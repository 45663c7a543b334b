#pragma once

#include <QJsonObject>
#include <QString>
#include <optional>

// A postal address with contact data, in the API's older customer and order format.
struct WooAddress
{
    std::optional<QString> firstName;
    std::optional<QString> lastName;
    std::optional<QString> company;
    std::optional<QString> address1;
    std::optional<QString> address2;
    std::optional<QString> city;
    std::optional<QString> state;
    std::optional<QString> postcode;
    std::optional<QString> country;
    std::optional<QString> email;
    std::optional<QString> phone;

    static WooAddress fromJson(const QJsonObject &json);
};
