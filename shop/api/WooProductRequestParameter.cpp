/*
 * Turns product list parameters into query entries: nameValue maps each sent case to its API name
 * and value text, and enter writes those pairs into a parameter map in list order.
 */
#include "shop/api/WooProductRequestParameter.h"

using namespace Qt::StringLiterals;

namespace {

// Joins the ids in decimal with commas, so {4, 17} gives "4,17" and an empty list gives an empty
// text.
QString decimalList(const QList<qint64> &numbers)
{
    QStringList texts;
    for (const qint64 number : numbers)
        texts.append(QString::number(number));
    return texts.join(u',');
}

} // namespace

QPair<QString, QString> WooProductRequestParameter::nameValue() const
{
    switch (m_case) {
    case Case::page:
        return {u"page"_s, QString::number(std::get<qint64>(m_value))};
    case Case::perPage:
        return {u"per_page"_s, QString::number(std::get<qint64>(m_value))};
    case Case::search:
        return {u"search"_s, std::get<QString>(m_value)};
    case Case::include:
        return {u"include"_s, decimalList(std::get<QList<qint64>>(m_value))};
    case Case::category:
        return {u"category"_s, std::get<QString>(m_value)};
    default:
        return {};
    }
}

void WooProductRequestParameter::enter(const QList<WooProductRequestParameter> &parameters, WooParameters &map)
{
    for (const WooProductRequestParameter &parameter : parameters) {
        const auto [name, value] = parameter.nameValue();
        // QMap::insert replaces any value already under that name; every unsent case inserts under
        // the same empty name.
        map.insert(name, value);
    }
}
