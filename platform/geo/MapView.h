#pragma once

#include "platform/geo/MapCamera.h"

#include <QList>
#include <QPolygonF>
#include <QTransform>
#include <QWidget>
#include <memory>

namespace platform {

class MapScene;
class MapTileLayer;
class MapViewDelegate;
class Marker;
class Overlay;
class ShapeTileLayer;
struct WorldBox;

// An interactive map: raster tiles under overlays drawn with QPainter. Dragging pans (every drag
// on the map is its own, whatever recognisers lie around it), the wheel zooms about the cursor, a
// click taps (info window, then markers topmost first, then other overlays); a tap on empty map
// closes the info window.
// The overlays are drawn from a MapScene read from them when the map first draws after they were
// added: a light one at once, a heavy one (a large layer) on a worker, whose lines and areas are
// then drawn into tiles on workers too, so a frame's work depends on what is in view. Where more
// markers would show than a frame can draw, the topmost of each pin-sized cell stands for its cell.
class MapView : public QWidget
{
public:
    explicit MapView(QWidget *parent = nullptr);
    ~MapView() override;

    MapCamera camera() const { return m_camera; }
    void setCamera(const MapCamera &camera);
    // An update whose bounds are empty leaves the camera alone.
    void moveCamera(const CameraUpdate &update);
    // Centres on the coordinate at the present zoom.
    void animateToLocation(const Coordinate &coordinate);

    QPointF pointForCoordinate(const Coordinate &coordinate) const;
    Coordinate coordinateForPoint(const QPointF &point) const;
    // From points on the zoom-0 world to view points, for shapes that keep their projection.
    QTransform worldTransform() const;
    // Whether a box of view points reaches into the view.
    bool shows(const QRectF &viewRect) const { return viewRect.intersects(QRectF(rect())); }

    void addOverlay(std::shared_ptr<Overlay> overlay);
    void removeAllOverlays();
    const QList<std::shared_ptr<Overlay>> &overlays() const { return m_overlays; }
    // Whether the last frame showed every overlay in view, drawn for the frame's zoom: false while
    // a heavy layer is being read or its tiles drawn.
    bool isFullyDrawn() const;

    // Opens the marker's info window (nullptr closes it); the delegate hears of the window that
    // closes at once.
    void setSelectedMarker(Marker *marker);
    Marker *selectedMarker() const { return m_selectedMarker; }

    void setDelegate(MapViewDelegate *delegate) { m_delegate = delegate; }

    void setTileUrlTemplate(const QString &urlTemplate);
    QString tileUrlTemplate() const;
    void setAttribution(const QString &attribution);
    QString attribution() const { return m_attribution; }

    // Stored for whoever shows them; this map draws neither.
    bool myLocationEnabled = false;
    bool compassButton = false;

    // What a click at the point would tap, without tapping it.
    Overlay *overlayAt(const QPointF &point);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    void tap(const QPointF &point);
    Marker *markerAt(const QPointF &point);
    void popIn(Marker *marker);
    // Reads the overlays into a scene if they changed: at once when that is quick, else on a
    // worker while the scene before goes on being drawn.
    void refreshScene();
    void adopt(std::shared_ptr<const MapScene> scene);
    WorldBox visibleWorld(double margin) const;

    MapCamera m_camera;
    QList<std::shared_ptr<Overlay>> m_overlays;
    qsizetype m_overlayWeight = 0; // what a scene of them would weigh
    std::shared_ptr<const MapScene> m_scene;
    // Bumped when the overlays are removed: a scene read from earlier ones is not adopted.
    int m_sceneGeneration = 0;
    bool m_readingScene = false;
    ShapeTileLayer *m_shapeTiles;
    Marker *m_selectedMarker = nullptr;
    MapViewDelegate *m_delegate = nullptr;
    MapTileLayer *m_tiles;
    QString m_attribution;
    QPointF m_pressPoint;
    QPointF m_lastDragPoint;
    bool m_dragging = false;
    bool m_pressed = false;
};

} // namespace platform
