/*
 * Checks that GeoJsonRenderer turns parsed features into one map overlay each, in feature order,
 * and adds those overlays to the MapView. kindOf writes each overlay tree as short text, so one
 * list comparison covers the type of every overlay and the nesting of every group.
 */
#include "TestEnvironment.h"
#include "platform/geo/GeoJsonParser.h"
#include "platform/geo/GeoJsonRenderer.h"
#include "platform/geo/MapView.h"
#include "platform/geo/Marker.h"
#include "platform/geo/OverlayGroup.h"
#include "platform/geo/Polygon.h"
#include "platform/geo/Polyline.h"

using namespace Qt::StringLiterals;
using namespace platform;

namespace {

// Recurses into groups, listing the members in order. A polygon shows its number of holes, and any
// other type shows "?", so an unexpected overlay appears in a failed comparison.
QString kindOf(const Overlay *overlay)
{
    if (auto *group = dynamic_cast<const OverlayGroup *>(overlay)) {
        QStringList members;
        for (const auto &member : group->members)
            members << kindOf(member.get());
        return u"group("_s + members.join(u',') + u')';
    }
    if (dynamic_cast<const Marker *>(overlay))
        return u"marker"_s;
    if (dynamic_cast<const Polyline *>(overlay))
        return u"line"_s;
    if (auto *area = dynamic_cast<const Polygon *>(overlay))
        return u"area/"_s + QString::number(area->holes.size());
    return u"?"_s;
}

} // namespace

class GeoJsonRendererTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void drawsOneOverlayPerFeatureInOrder()
    {
        GeoJsonParser parser(R"({"type":"FeatureCollection","features":[
            {"type":"Feature","geometry":{"type":"LineString","coordinates":[[1,2],[3,4]]}},
            {"type":"Feature","geometry":{"type":"Point","coordinates":[1,2]}},
            {"type":"Feature","geometry":null},
            {"type":"Feature","geometry":{"type":"Polygon","coordinates":[[[0,0],[4,0],[4,4],[0,0]],[[1,1],[2,1],[2,2],[1,1]]]}},
            {"type":"Feature","geometry":{"type":"MultiPoint","coordinates":[[1,2],[3,4]]}},
            {"type":"Feature","geometry":{"type":"MultiLineString","coordinates":[[[1,2],[3,4]]]}},
            {"type":"Feature","geometry":{"type":"MultiPolygon","coordinates":[[[[0,0],[1,0],[1,1],[0,0]]]]}},
            {"type":"Feature","geometry":{"type":"GeometryCollection","geometries":[
                {"type":"Point","coordinates":[1,2]},{"type":"LineString","coordinates":[[1,2],[3,4]]}]}}]})");
        QVERIFY(parser.parse());
        MapView map;
        // Single geometries become bare overlays; the null geometry becomes an empty group, which
        // keeps its place; multi types and collections become groups with one member per part; the
        // polygon with one hole gives area/1.
        const auto overlays = GeoJsonRenderer(&map, parser.features()).render();
        QStringList kinds;
        for (const auto &overlay : overlays)
            kinds << kindOf(overlay.get());
        QCOMPARE(kinds, (QStringList{u"line"_s, u"marker"_s, u"group()"_s, u"area/1"_s, u"group(marker,marker)"_s,
                                     u"group(line)"_s, u"group(area/0)"_s, u"group(marker,line)"_s}));
        // render() also adds the overlays to the map: the same objects, in the same order.
        QCOMPARE(map.overlays(), overlays);
    }
};

APP_TEST_MAIN(GeoJsonRendererTest)
#include "tst_geojsonrenderer.moc"
