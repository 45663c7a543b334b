/*
 * Parses GeoJSON bytes with simdjson's DOM parser and copies the result into GeoJsonFeature
 * values. parse() picks the kind of the root by its "type" member. Each feature reads its geometry
 * through geometry(), which dispatches on the type to nested list readers, and reads its
 * properties through propertyText(). A malformed geometry becomes an absent geometry rather than a
 * failed parse, so the feature list keeps one entry per input feature.
 */
#include "platform/geo/GeoJsonParser.h"

#include "platform/json/ScalarText.h"

#include <simdjson.h>
#include <unordered_map>

using namespace Qt::StringLiterals;

namespace platform {
namespace {

using Element = simdjson::dom::element;
using Type = GeoJsonGeometry::Type;

// simdjson's get() returns an error code that is non-zero on failure, hence the inverted test; a
// non-object or a missing key both give nothing.
std::optional<Element> member(Element object, std::string_view key)
{
    Element value;
    if (object.at_key(key).get(value))
        return std::nullopt;
    return value;
}

// A missing or non-string "type" gives an empty view, which matches none of the names compared
// against it.
std::string_view typeName(Element object)
{
    std::string_view name;
    const auto type = member(object, "type");
    if (!type || type->get_string().get(name))
        return {};
    return name;
}

// [lon, lat] or [lon, lat, alt]; anything else is malformed.
std::optional<Coordinate> position(Element value)
{
    // Only the first two numbers are read; any further entries are not checked.
    simdjson::dom::array numbers;
    if (value.get_array().get(numbers) || numbers.size() < 2)
        return std::nullopt;
    double longitude = 0;
    double latitude = 0;
    if (numbers.at(0).get_double().get(longitude) || numbers.at(1).get_double().get(latitude))
        return std::nullopt;
    // GeoJSON puts longitude first in a position, while Coordinate takes latitude first.
    return Coordinate{latitude, longitude};
}

// Reads an array whose every element reads with readOne; nothing if any fails.
template <typename Item, typename ReadOne>
std::optional<QList<Item>> list(Element value, ReadOne readOne)
{
    // One bad element discards the whole list: a ring with a single string among ten positions
    // makes the entire polygon unreadable.
    simdjson::dom::array array;
    if (value.get_array().get(array))
        return std::nullopt;
    QList<Item> items;
    items.reserve(qsizetype(array.size()));
    for (const Element element : array) {
        auto item = readOne(element);
        if (!item)
            return std::nullopt;
        items.append(std::move(*item));
    }
    return items;
}

std::optional<QList<Coordinate>> positions(Element value)
{
    return list<Coordinate>(value, position);
}

// The nesting depth follows the type: positions for one line, lists of those for a polygon's rings
// or for several lines, and one more level for several polygons.
std::optional<QList<QList<Coordinate>>> rings(Element value)
{
    return list<QList<Coordinate>>(value, positions);
}

std::optional<QList<QList<QList<Coordinate>>>> polygons(Element value)
{
    return list<QList<QList<Coordinate>>>(value, rings);
}

// A single shape as a list of one.
template <typename T>
std::optional<QList<T>> one(std::optional<T> read)
{
    return read ? std::optional(QList<T>{std::move(*read)}) : std::nullopt;
}

// Writes target only on success and leaves it untouched otherwise; the answer says which of the
// two happened.
template <typename T>
bool store(std::optional<T> read, T &target)
{
    if (read)
        target = std::move(*read);
    return bool(read);
}

// A Point still becomes a one-element points list and a Polygon a one-element polygons list, so
// readers can treat single and multi types alike.
bool readCoordinates(GeoJsonGeometry &shape, Element coordinates)
{
    switch (shape.type) {
    case Type::Point:
        return store(one(position(coordinates)), shape.points);
    case Type::MultiPoint:
        return store(positions(coordinates), shape.points);
    case Type::LineString:
        return store(one(positions(coordinates)), shape.lines);
    case Type::MultiLineString:
        return store(rings(coordinates), shape.lines);
    case Type::Polygon:
        return store(one(rings(coordinates)), shape.polygons);
    case Type::MultiPolygon:
        return store(polygons(coordinates), shape.polygons);
    // geometry() handles collections itself and never calls this for them.
    case Type::GeometryCollection:
        break;
    }
    return false;
}

std::optional<Type> geometryType(std::string_view name)
{
    static constexpr std::pair<std::string_view, Type> types[] = {
        {"Point", Type::Point},
        {"MultiPoint", Type::MultiPoint},
        {"LineString", Type::LineString},
        {"MultiLineString", Type::MultiLineString},
        {"Polygon", Type::Polygon},
        {"MultiPolygon", Type::MultiPolygon},
        {"GeometryCollection", Type::GeometryCollection},
    };
    for (const auto &[typeName, type] : types) {
        if (typeName == name)
            return type;
    }
    return std::nullopt;
}

std::optional<GeoJsonGeometry> geometry(Element object)
{
    const auto type = geometryType(typeName(object));
    if (!type)
        return std::nullopt;
    GeoJsonGeometry shape;
    shape.type = *type;
    if (*type == Type::GeometryCollection) {
        simdjson::dom::array members;
        const auto children = member(object, "geometries");
        if (!children || children->get_array().get(members))
            return std::nullopt;
        for (const Element child : members) {
            auto read = geometry(child);
            if (!read)
                return std::nullopt;
            shape.geometries.push_back(std::move(*read));
        }
        return shape;
    }
    const auto coordinates = member(object, "coordinates");
    if (!coordinates || !readCoordinates(shape, *coordinates))
        return std::nullopt;
    return shape;
}

// Strings are copied as they are; any other value is left to scalarText, and when no text comes
// back, feature() skips that property.
std::optional<QString> propertyText(Element value)
{
    std::string_view text;
    if (!value.get_string().get(text))
        return QString::fromUtf8(text.data(), qsizetype(text.size()));
    return scalarText(value);
}

// Property names repeat in every feature of a layer: each is made once and shared.
using PropertyNames = std::unordered_map<std::string_view, QString>;

// The string_view keys point into the parser's document, so the map must not outlive the parse
// call that filled it.
const QString &propertyName(PropertyNames &names, std::string_view key)
{
    auto found = names.find(key);
    if (found == names.end())
        found = names.emplace(key, QString::fromUtf8(key.data(), qsizetype(key.size()))).first;
    return found->second;
}

GeoJsonFeature feature(Element object, PropertyNames &names)
{
    GeoJsonFeature read;
    if (const auto shape = member(object, "geometry"))
        read.geometry = geometry(*shape);
    simdjson::dom::object properties;
    // Properties that are absent or are not an object, including a null "properties", leave the
    // map empty.
    if (const auto found = member(object, "properties"); found && !found->get_object().get(properties)) {
        for (const simdjson::dom::key_value_pair field : properties) {
            if (auto text = propertyText(field.value))
                read.properties.insert(propertyName(names, field.key), *text);
        }
    }
    return read;
}

} // namespace

GeoJsonParser::GeoJsonParser(QByteArray data)
    : m_data(std::move(data))
{
}

bool GeoJsonParser::parse()
{
    m_features.clear();
    m_errorReason.clear();
    simdjson::dom::parser parser;
    Element root;
    // A non-zero error code means the bytes were not JSON; its message becomes the reason.
    if (const auto failure = parser.parse(m_data.constData(), size_t(m_data.size())).get(root)) {
        m_errorReason = QString::fromUtf8(simdjson::error_message(failure));
        return false;
    }
    const std::string_view type = typeName(root);
    PropertyNames names;
    if (type == "FeatureCollection") {
        simdjson::dom::array features;
        const auto found = member(root, "features");
        if (!found || found->get_array().get(features)) {
            m_errorReason = u"A FeatureCollection without a \"features\" array"_s;
            return false;
        }
        m_features.reserve(qsizetype(features.size()));
        for (const Element object : features)
            m_features.append(feature(object, names));
        return true;
    }
    if (type == "Feature") {
        m_features.append(feature(root, names));
        return true;
    }
    // A bare geometry becomes one feature without properties; if its body is malformed, that
    // feature has no geometry, yet parse() still succeeds.
    if (geometryType(type)) {
        m_features.append(GeoJsonFeature{geometry(root), {}});
        return true;
    }
    m_errorReason = u"Not a GeoJSON object"_s;
    return false;
}

} // namespace platform
