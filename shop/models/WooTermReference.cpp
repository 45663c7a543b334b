/*
 * Builds a term reference from its JSON object, reading the id as a whole number and the name and
 * slug as text.
 */
#include "shop/models/WooTermReference.h"

#include "shop/models/WooJsonReader.h"

using namespace Qt::StringLiterals;

WooTermReference WooTermReference::fromJson(const QJsonObject &json)
{
    WooTermReference term;
    const WooJsonReader read(json);
    read.whole("id"_L1, term.id);
    read.text("name"_L1, term.name);
    read.text("slug"_L1, term.slug);
    return term;
}
