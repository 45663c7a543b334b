#pragma once

#include "platform/geo/BoxTree.h"
#include "platform/geo/MarkerIndex.h"
#include "platform/geo/SimplifiedPath.h"
#include "platform/geo/WorldBox.h"

#include <QColor>
#include <QList>
#include <memory>
#include <vector>

class QPainter;
class QTransform;

namespace platform {

class Marker;
class Overlay;

// What a map draws, read from its overlays once: the markers' positions in a MarkerIndex, the
// lines and areas as SimplifiedPaths with their looks, in a BoxTree. Building it costs time in
// proportion to the overlays, so the map builds a large one on a worker; drawing from it costs
// what is in view. Read-only once built, so any thread may draw from it; it keeps its overlays
// alive.
class MapScene
{
public:
    // Reads the overlays' geometry and looks; nothing may change them meanwhile.
    explicit MapScene(QList<std::shared_ptr<Overlay>> overlays);
    ~MapScene();

    // How much an overlay weighs in a scene: the points it holds.
    static qsizetype weightOf(const Overlay &overlay);

    qsizetype overlayCount() const { return m_overlays.size(); }
    qsizetype weight() const { return m_weight; }
    Overlay *overlay(qsizetype index) const { return m_overlays[index].get(); }
    bool hasShapes() const { return !m_shapes.empty(); }

    // A marker on the map and the index of the overlay it belongs to (itself or its group).
    struct PlacedMarker
    {
        Marker *marker;
        qsizetype owner;
    };
    // The markers with their tips in area (zoom-0 world points), in drawing order; more than limit
    // are thinned out to the topmost of each pin-sized cell.
    std::vector<PlacedMarker> markersIn(const WorldBox &area, double zoom, size_t limit) const;

    // Draws the lines and areas that reach area at the zoom's detail, through toDevice from
    // zoom-0 world points; answers whether there were any.
    bool paintShapes(QPainter &painter, const QTransform &toDevice, double zoom, const WorldBox &area) const;

    // The index of the topmost overlay with a line within a finger's reach of the world point or
    // an area around it; -1 for none.
    qsizetype shapeOwnerAt(const QPointF &world, double zoom) const;

private:
    struct Shape
    {
        qsizetype owner;
        bool filled;
        QColor strokeColor;
        QColor fillColor;
        double strokeWidth;
        std::vector<SimplifiedPath> paths; // a line, or an area's outer ring and then its holes
    };

    void add(const std::shared_ptr<Overlay> &overlay, qsizetype owner, std::vector<QPointF> &markerPoints);
    bool shapeHolds(const Shape &shape, const QPointF &world, double zoom) const;

    QList<std::shared_ptr<Overlay>> m_overlays;
    qsizetype m_weight = 0;
    std::vector<PlacedMarker> m_markers;
    MarkerIndex m_markerIndex;
    std::vector<Shape> m_shapes;
    BoxTree m_shapeTree;
    double m_widestStroke = 0;
};

} // namespace platform
