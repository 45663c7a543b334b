/*
 * Builds an id-to-name table from the shop's JSON answers in two passes. The folder walk sorts
 * each record into a named product, the variation ids it lists, or the options of an unnamed
 * record; only after every file is read are the variations joined to their products and named. A
 * variation may therefore appear in a file before or after its product.
 */
#include "DemoCatalogue.h"

#include <QDirIterator>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>

using namespace Qt::StringLiterals;

DemoCatalogue DemoCatalogue::read(const QString &folder)
{
    QHash<qint64, QString> products;
    QHash<qint64, qint64> productOfVariation;
    QHash<qint64, QStringList> optionsOfVariation;
    QDirIterator files(folder, {u"*.json"_s}, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        QFile file(files.next());
        if (!file.open(QIODevice::ReadOnly))
            continue;
        // A file that is not a JSON array, or not JSON at all, yields an empty array and adds
        // nothing.
        for (const QJsonValue record : QJsonDocument::fromJson(file.readAll()).array()) {
            if (!record["id"_L1].isDouble() || !record["price"_L1].isString())
                continue;
            const qint64 id = record["id"_L1].toInteger();
            if (record["name"_L1].isString()) {
                // A later record with the same id replaces the earlier name, in the order the
                // folder walk yields the files.
                products.insert(id, record["name"_L1].toString());
                for (const QJsonValue variation : record["variations"_L1].toArray())
                    productOfVariation.insert(variation.toInteger(), id);
            } else {
                QStringList options;
                for (const QJsonValue attribute : record["attributes"_L1].toArray())
                    options.append(attribute["option"_L1].toString());
                optionsOfVariation.insert(id, options);
            }
        }
    }
    DemoCatalogue catalogue;
    catalogue.m_names = products;
    for (auto variation = optionsOfVariation.cbegin(); variation != optionsOfVariation.cend(); ++variation) {
        // A variation that no product lists maps to the default id 0 here, so it is named only if
        // some product has that id; otherwise it stays unnamed and its cart lines are left out.
        const auto product = products.constFind(productOfVariation.value(variation.key()));
        if (product != products.cend())
            catalogue.m_names.insert(variation.key(), *product + u" \u2013 "_s + variation->join(u", "_s));
    }
    return catalogue;
}

std::optional<QString> DemoCatalogue::nameOf(qint64 id) const
{
    const auto name = m_names.constFind(id);
    return name == m_names.cend() ? std::nullopt : std::optional(*name);
}
