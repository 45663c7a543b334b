/*
 * Checks that GeoJsonParser turns GeoJSON text into a list of features, each with an optional
 * geometry and text properties. The helpers wrap a geometry into a Feature document and flatten a
 * parsed geometry into a list of shape sizes, so each data row compares as one list. The rows
 * cover every geometry type, the accepted top-level forms, features whose geometry cannot be read,
 * how property values become text, and documents that are refused as a whole.
 */
#include "TestEnvironment.h"
#include "platform/geo/GeoJsonParser.h"

using namespace Qt::StringLiterals;
using platform::Coordinate;
using platform::GeoJsonFeature;
using platform::GeoJsonGeometry;
using platform::GeoJsonParser;
using Type = GeoJsonGeometry::Type;

// Lets QTest columns hold GeoJsonGeometry::Type values, which addColumn and QFETCH need.
Q_DECLARE_METATYPE(GeoJsonGeometry::Type)

namespace {

// Discards the result of parse(); tests that need to know about success call parse() themselves,
// as readsEveryTopLevelForm does.
GeoJsonParser parsed(const QByteArray &json)
{
    GeoJsonParser parser(json);
    parser.parse();
    return parser;
}

// Splices the geometry text in unchanged, so it may be any JSON value: feature("null") gives
// {"type":"Feature","geometry":null,"properties":{}}.
QByteArray feature(const QByteArray &geometry, const QByteArray &properties = "{}")
{
    return R"({"type":"Feature","geometry":)" + geometry + R"(,"properties":)" + properties + "}";
}

// Points, lines or rings of a geometry, counted as the renderer would draw them.
QList<int> shapeSizes(const GeoJsonGeometry &geometry)
{
    // Points come first, one each, then the vertex count of each line, then each ring of each
    // polygon, then the children's lists in order, so a polygon with a hole gives {4,4}, and a
    // collection of a point and a two-point line gives {1,2}.
    QList<int> sizes(geometry.points.size(), 1);
    for (const auto &line : geometry.lines)
        sizes << int(line.size());
    for (const auto &rings : geometry.polygons) {
        for (const auto &ring : rings)
            sizes << int(ring.size());
    }
    for (const auto &child : geometry.geometries)
        sizes << shapeSizes(child);
    return sizes;
}

} // namespace

class GeoJsonParserTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void readsEveryGeometryType_data()
    {
        QTest::addColumn<QByteArray>("geometry");
        QTest::addColumn<Type>("type");
        QTest::addColumn<QList<int>>("sizes");
        QTest::newRow("point") << QByteArray(R"({"type":"Point","coordinates":[13.4,52.5]})") << Type::Point
                               << QList<int>{1};
        // A third number is accepted, and it still yields one point rather than an extra one.
        QTest::newRow("point with altitude")
            << QByteArray(R"({"type":"Point","coordinates":[13.4,52.5,34]})") << Type::Point << QList<int>{1};
        QTest::newRow("multi point") << QByteArray(R"({"type":"MultiPoint","coordinates":[[1,2],[3,4]]})")
                                     << Type::MultiPoint << QList<int>{1, 1};
        QTest::newRow("line") << QByteArray(R"({"type":"LineString","coordinates":[[1,2],[3,4],[5,6]]})")
                              << Type::LineString << QList<int>{3};
        QTest::newRow("multi line") << QByteArray(
            R"({"type":"MultiLineString","coordinates":[[[1,2],[3,4]],[[5,6],[7,8]]]})")
                                    << Type::MultiLineString << QList<int>{2, 2};
        QTest::newRow("polygon with hole") << QByteArray(
            R"({"type":"Polygon","coordinates":[[[0,0],[10,0],[10,10],[0,0]],[[2,2],[3,2],[3,3],[2,2]]]})")
                                           << Type::Polygon << QList<int>{4, 4};
        QTest::newRow("multi polygon") << QByteArray(
            R"({"type":"MultiPolygon","coordinates":[[[[0,0],[1,0],[1,1],[0,0]]],[[[5,5],[6,5],[6,6],[5,5]]]]})")
                                       << Type::MultiPolygon << QList<int>{4, 4};
        QTest::newRow("collection") << QByteArray(
            R"({"type":"GeometryCollection","geometries":[{"type":"Point","coordinates":[1,2]},)"
            R"({"type":"LineString","coordinates":[[1,2],[3,4]]}]})")
                                    << Type::GeometryCollection << QList<int>{1, 2};
    }
    void readsEveryGeometryType()
    {
        QFETCH(QByteArray, geometry);
        QFETCH(Type, type);
        QFETCH(QList<int>, sizes);
        const GeoJsonParser parser = parsed(feature(geometry));
        QCOMPARE(parser.features().size(), 1);
        const auto &read = parser.features().first().geometry;
        // The geometry may be absent, so this must hold before it is dereferenced below.
        QVERIFY(read);
        QCOMPARE(read->type, type);
        QCOMPARE(shapeSizes(*read), sizes);
    }

    void readsLongitudeThenLatitude()
    {
        const GeoJsonParser parser = parsed(feature(R"({"type":"Point","coordinates":[13.4,52.5,34]})"));
        // GeoJSON lists longitude first, so [13.4,52.5] must come out with 52.5 as the first
        // member of Coordinate; the altitude 34 does not disturb that.
        QCOMPARE(parser.features().first().geometry->points.first(), (Coordinate{52.5, 13.4}));
    }

    void readsEveryTopLevelForm_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<int>("features");
        const QByteArray point = R"({"type":"Point","coordinates":[1,2]})";
        QTest::newRow("collection") << QByteArray(R"({"type":"FeatureCollection","features":[)" + feature(point) + ","
                                                  + feature(point) + "]}")
                                    << 2;
        QTest::newRow("empty collection") << QByteArray(R"({"type":"FeatureCollection","features":[]})") << 0;
        QTest::newRow("feature") << feature(point) << 1;
        // A geometry with no Feature around it still counts as one feature.
        QTest::newRow("bare geometry") << point << 1;
    }
    void readsEveryTopLevelForm()
    {
        QFETCH(QByteArray, json);
        QFETCH(int, features);
        GeoJsonParser parser(json);
        QVERIFY(parser.parse());
        QCOMPARE(parser.features().size(), features);
        // A successful parse leaves no error reason behind.
        QVERIFY(parser.errorReason().isEmpty());
    }

    void keepsTheIndexOfAFeatureWithABadGeometry_data()
    {
        QTest::addColumn<QByteArray>("geometry");
        QTest::newRow("null") << QByteArray("null");
        // Each row below makes only this feature's geometry unreadable: an unknown type, a
        // position with one number, numbers given as strings, a ring with a short position, or a
        // collection member without coordinates.
        QTest::newRow("unknown type") << QByteArray(R"({"type":"Circle","coordinates":[1,2]})");
        QTest::newRow("one number") << QByteArray(R"({"type":"Point","coordinates":[1]})");
        QTest::newRow("text numbers") << QByteArray(R"({"type":"Point","coordinates":["1","2"]})");
        QTest::newRow("bad ring") << QByteArray(R"({"type":"Polygon","coordinates":[[[0,0],[1]]]})");
        QTest::newRow("collection with a bad member")
            << QByteArray(R"({"type":"GeometryCollection","geometries":[{"type":"Point"}]})");
    }
    void keepsTheIndexOfAFeatureWithABadGeometry()
    {
        QFETCH(QByteArray, geometry);
        const QByteArray good = feature(R"({"type":"Point","coordinates":[1,2]})");
        // The bad feature sits between two good ones, so the checks show that it is neither
        // dropped nor allowed to shift its neighbours.
        const GeoJsonParser parser = parsed(R"({"type":"FeatureCollection","features":[)" + good + ","
                                            + feature(geometry, R"({"name":"bad"})") + "," + good + "]}");
        QCOMPARE(parser.features().size(), 3);
        QVERIFY(parser.features()[0].geometry);
        QVERIFY(!parser.features()[1].geometry);
        // Properties are still read when the geometry is not.
        QCOMPARE(parser.features()[1].properties.value(u"name"_s), u"bad"_s);
        QVERIFY(parser.features()[2].geometry);
    }

    void readsPropertiesAsText()
    {
        const GeoJsonParser parser = parsed(
            feature(R"({"type":"Point","coordinates":[1,2]})",
                    R"({"name":"Café","count":3,"big":18446744073709551615,"ratio":0.1,"open":true,"closed":false,)"
                    R"("nothing":null,"nested":{"a":1},"list":[1]})"));
        // null, the nested object and the list are absent, so such values are left out. Numbers
        // keep the text they were written with: the integer beyond the signed 64-bit range and 0.1
        // both come back exactly as given.
        const QMap<QString, QString> expected{
            {u"name"_s, u"Café"_s}, {u"count"_s, u"3"_s},   {u"big"_s, u"18446744073709551615"_s},
            {u"ratio"_s, u"0.1"_s}, {u"open"_s, u"true"_s}, {u"closed"_s, u"false"_s}};
        QCOMPARE(parser.features().first().properties, expected);
    }

    void refusesADocumentThatIsNoGeoJson_data()
    {
        QTest::addColumn<QByteArray>("json");
        // A document is refused when it is not JSON, is empty, is a top-level array, is an object
        // without a type, or is a FeatureCollection without features.
        QTest::newRow("not json") << QByteArray("<html>404</html>");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("array") << QByteArray("[1,2]");
        QTest::newRow("no type") << QByteArray(R"({"features":[]})");
        QTest::newRow("collection without features") << QByteArray(R"({"type":"FeatureCollection"})");
    }
    void refusesADocumentThatIsNoGeoJson()
    {
        QFETCH(QByteArray, json);
        GeoJsonParser parser(json);
        // A refused document also yields no features and a non-empty reason.
        QVERIFY(!parser.parse());
        QVERIFY(parser.features().isEmpty());
        QVERIFY(!parser.errorReason().isEmpty());
    }
};

APP_TEST_MAIN(GeoJsonParserTest)
#include "tst_geojsonparser.moc"
