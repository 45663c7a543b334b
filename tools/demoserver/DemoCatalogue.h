#pragma once

#include <QHash>
#include <QString>
#include <optional>

// The shop's products and their variations by id, as the demo's shop answers list them, so that the
// shop's pages name what a cart holds. A variation is named after its product and its options, as
// a shop names it in a cart ("Knitted fisherman's hat – Red, M").
class DemoCatalogue
{
public:
    // Reads every JSON answer below the folder: each object there with an "id" and a "price" is a
    // product, named by its "name", or else a variation, whose product lists it in "variations".
    static DemoCatalogue read(const QString &folder);

    std::optional<QString> nameOf(qint64 id) const;

private:
    QHash<qint64, QString> m_names;
};
