/*
 * Sorts the overlays into markers and shapes once, in the constructor, recursing through groups so
 * that every marker and shape keeps the index of the top-level overlay it came from. Markers go
 * into a MarkerIndex by their zoom-0 world points; lines and areas become Shapes, and the bounds
 * of each shape's first path go into a BoxTree. Drawing and hit tests first ask the tree which
 * shapes lie near the area, grown by the widest stroke. Shape numbers follow overlay order, so
 * ascending answers draw bottom to top and a reversed walk finds the topmost shape.
 */
#include "platform/geo/MapScene.h"

#include "platform/geo/Marker.h"
#include "platform/geo/OverlayGroup.h"
#include "platform/geo/Polygon.h"
#include "platform/geo/Polyline.h"
#include "platform/geo/WebMercator.h"

#include <QLineF>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace platform {
namespace {

// How far from a line a tap still touches it, in view points besides half its width.
constexpr double touchReach = 8;
// The stroker's work on one polyline grows faster than its length, most where it crosses itself:
// long runs are drawn in pieces of this many segments, which round caps hide.
constexpr qsizetype segmentsPerPiece = 64;

// Projects the point onto the segment, clamped to its ends; a zero-length segment measures to its
// first point. For point (5,3) and segment (0,0)-(10,0), t = 50/100 = 0.5, so the distance is 3.
double distanceToSegment(const QPointF &point, const QLineF &segment)
{
    const QPointF along = segment.p2() - segment.p1();
    const double lengthSquared = QPointF::dotProduct(along, along);
    const double t = lengthSquared > 0
                         ? std::clamp(QPointF::dotProduct(point - segment.p1(), along) / lengthSquared, 0.0, 1.0)
                         : 0.0;
    return QLineF(point, segment.p1() + t * along).length();
}

bool runPassesWithin(const QPolygonF &run, const QPointF &point, double reach)
{
    // A one-point run has no segments, so it is measured as a dot.
    if (run.size() == 1)
        return QLineF(point, run.first()).length() <= reach;
    for (qsizetype i = 1; i < run.size(); ++i) {
        if (distanceToSegment(point, QLineF(run[i - 1], run[i])) <= reach)
            return true;
    }
    return false;
}

void drawInPieces(QPainter &painter, const QPolygonF &points)
{
    // Each piece starts at the previous piece's last point so that the pieces meet: 130 points are
    // drawn as 0–64, 64–128 and 128–129.
    for (qsizetype first = 0; first + 1 < points.size(); first += segmentsPerPiece)
        painter.drawPolyline(points.constData() + first, int(std::min(segmentsPerPiece + 1, points.size() - first)));
}

WorldBox boxAround(const QPointF &world, double reach)
{
    return WorldBox{world.x(), world.y(), world.x(), world.y()}.grownBy(reach);
}

} // namespace

MapScene::MapScene(QList<std::shared_ptr<Overlay>> overlays)
    : m_overlays(std::move(overlays))
{
    std::vector<QPointF> markerPoints;
    markerPoints.reserve(size_t(m_overlays.size()));
    m_markers.reserve(size_t(m_overlays.size()));
    for (qsizetype index = 0; index < m_overlays.size(); ++index) {
        m_weight += weightOf(*m_overlays[index]);
        add(m_overlays[index], index, markerPoints);
    }
    m_markerIndex = MarkerIndex(markerPoints);
    std::vector<WorldBox> shapeBoxes;
    shapeBoxes.reserve(m_shapes.size());
    for (const Shape &shape : m_shapes)
        shapeBoxes.push_back(shape.paths.empty() ? WorldBox() : shape.paths.front().bounds());
    m_shapeTree = BoxTree(shapeBoxes);
}

MapScene::~MapScene() = default;

qsizetype MapScene::weightOf(const Overlay &overlay)
{
    if (const auto *line = dynamic_cast<const Polyline *>(&overlay))
        return line->path.size();
    if (const auto *area = dynamic_cast<const Polygon *>(&overlay)) {
        qsizetype points = area->outer.size();
        for (const auto &hole : area->holes)
            points += hole.size();
        return points;
    }
    if (const auto *group = dynamic_cast<const OverlayGroup *>(&overlay)) {
        qsizetype points = 0;
        for (const auto &member : group->members)
            points += weightOf(*member);
        return points;
    }
    return 1;
}

void MapScene::add(const std::shared_ptr<Overlay> &overlay, qsizetype owner, std::vector<QPointF> &markerPoints)
{
    if (auto *marker = dynamic_cast<Marker *>(overlay.get())) {
        m_markers.push_back({marker, owner});
        // Stored as zoom-0 world points, the same units as the areas passed to markersIn and
        // paintShapes.
        markerPoints.push_back(WebMercator::worldPoint(marker->position, 0));
        return;
    }
    if (const auto *group = dynamic_cast<const OverlayGroup *>(overlay.get())) {
        for (const auto &member : group->members)
            add(member, owner, markerPoints);
        return;
    }
    if (const auto *line = dynamic_cast<const Polyline *>(overlay.get())) {
        m_shapes.push_back({owner, false, line->strokeColor, {}, line->strokeWidth, {}});
        m_shapes.back().paths.emplace_back(line->path);
    } else if (const auto *area = dynamic_cast<const Polygon *>(overlay.get())) {
        m_shapes.push_back({owner, true, area->strokeColor, area->fillColor, area->strokeWidth, {}});
        m_shapes.back().paths.emplace_back(area->outer);
        for (const auto &hole : area->holes)
            m_shapes.back().paths.emplace_back(hole);
    } else {
        // Overlays of any other kind add nothing and do not widen m_widestStroke.
        return;
    }
    m_widestStroke = std::max(m_widestStroke, m_shapes.back().strokeWidth);
}

std::vector<MapScene::PlacedMarker> MapScene::markersIn(const WorldBox &area, double zoom, size_t limit) const
{
    std::vector<PlacedMarker> markers;
    for (const quint32 number : m_markerIndex.markersIn(area, zoom, limit))
        markers.push_back(m_markers[number]);
    return markers;
}

bool MapScene::paintShapes(QPainter &painter, const QTransform &toDevice, double zoom, const WorldBox &area) const
{
    const int level = SimplifiedPath::levelFor(zoom);
    // Grows the area by the widest stroke in zoom-0 units, so a line just outside the view whose
    // stroke reaches into it is still drawn; a 4-point stroke at zoom 2 adds 1 unit.
    const WorldBox reach = area.grownBy(m_widestStroke / std::exp2(zoom));
    const std::vector<quint32> shapes = m_shapeTree.boxesMeeting(reach);
    for (const quint32 number : shapes) {
        const Shape &shape = m_shapes[number];
        if (shape.filled) {
            // Odd-even filling leaves the holes open whatever their winding.
            QPainterPath rings;
            rings.setFillRule(Qt::OddEvenFill);
            for (const SimplifiedPath &ring : shape.paths) {
                rings.addPolygon(toDevice.map(ring.pointsAt(level)));
                rings.closeSubpath();
            }
            painter.setPen(QPen(shape.strokeColor, shape.strokeWidth));
            painter.setBrush(shape.fillColor);
            painter.drawPath(rings);
            continue;
        }
        // Bevelled joins cost a third of round ones, and at a line's width they look alike.
        painter.setPen(QPen(shape.strokeColor, shape.strokeWidth, Qt::SolidLine, Qt::RoundCap, Qt::BevelJoin));
        painter.setBrush(Qt::NoBrush);
        shape.paths.front().forEachRun(reach, level,
                                       [&](const QPolygonF &run) { drawInPieces(painter, toDevice.map(run)); });
    }
    return !shapes.empty();
}

qsizetype MapScene::shapeOwnerAt(const QPointF &world, double zoom) const
{
    const double pointsPerWorld = std::exp2(zoom);
    // Searches a box of half the widest stroke plus touchReach around the tap; at zoom 3 with a
    // 6-point stroke that is (3 + 8) / 8 = 1.375 units.
    const std::vector<quint32> near =
        m_shapeTree.boxesMeeting(boxAround(world, (m_widestStroke / 2 + touchReach) / pointsPerWorld));
    // Walks from the highest shape number down, because later overlays are drawn over earlier
    // ones, and the first hit wins.
    for (auto it = near.crbegin(); it != near.crend(); ++it) {
        if (shapeHolds(m_shapes[*it], world, zoom))
            return m_shapes[*it].owner;
    }
    return -1;
}

bool MapScene::shapeHolds(const Shape &shape, const QPointF &world, double zoom) const
{
    const int level = SimplifiedPath::levelFor(zoom);
    if (shape.filled) {
        bool inside = false;
        // The XOR over the outer ring and its holes means that a point inside both the outer ring
        // and one hole is outside the area.
        for (const SimplifiedPath &ring : shape.paths)
            inside ^= ring.pointsAt(level).containsPoint(world, Qt::OddEvenFill);
        return inside;
    }
    // Uses this shape's own half-width, so shapes found by the wider tree search may still fail
    // this finer test.
    const double reach = (shape.strokeWidth / 2 + touchReach) / std::exp2(zoom);
    bool near = false;
    shape.paths.front().forEachRun(boxAround(world, reach), level,
                                   [&](const QPolygonF &run) { near = near || runPassesWithin(run, world, reach); });
    return near;
}

} // namespace platform
