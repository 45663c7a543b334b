/*
 * Runs the interactive map widget: the camera, a target and a fractional zoom, turns coordinates
 * into view points through that zoom's world points, and each camera change schedules a repaint.
 * Each paint first brings the overlay scene up to date. It then draws the tiles, the scene's
 * shapes (directly for a light scene, from the shape tile layer for a heavy one), the thinned
 * markers, the info window and the attribution. Mouse presses become pans or taps, and hit tests
 * use the same thinned marker list a frame draws. A busy flag keeps at most one background scene
 * read in flight, and a generation counter discards a read made stale by removeAllOverlays.
 */
#include "platform/geo/MapView.h"

#include "platform/foundation/Queues.h"
#include "platform/geo/InfoWindow.h"
#include "platform/geo/MapScene.h"
#include "platform/geo/MapTileLayer.h"
#include "platform/geo/MapViewDelegate.h"
#include "platform/geo/Marker.h"
#include "platform/geo/ShapeTileLayer.h"
#include "platform/geo/WebMercator.h"
#include "platform/geo/WorldBox.h"
#include "platform/ui/Animator.h"
#include "platform/ui/PanGestureRecognizer.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <cmath>

namespace platform {
namespace {

// A press that moves less than this is a tap, not a drag.
constexpr double tapSlop = 6;
// One wheel notch (120 units) zooms by this many levels.
constexpr double zoomPerNotch = 0.5;
// A scene up to this weight (points) is read, and its shapes drawn, within the frame.
constexpr qsizetype lightSceneWeight = 20000;
// The most pins a frame draws; where more would show, they are thinned out.
constexpr size_t markerLimit = 1000;
// How far a pin reaches from its tip, in view points, even while it pops in.
constexpr double pinReach = 60;

double clampedZoom(double zoom)
{
    return std::clamp(zoom, MapCamera::minZoom, MapCamera::maxZoom);
}

} // namespace

MapView::MapView(QWidget *parent)
    : QWidget(parent)
    , m_shapeTiles(new ShapeTileLayer(this))
    , m_tiles(new MapTileLayer(this))
{
    // The paint event fills every pixel itself, so Qt need not clear the widget first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Moves are then reported only while a button is held, which is all the drag code needs.
    setMouseTracking(false);
    // A drag on the map pans it in every direction, never the screen around it (a drawer).
    PanGestureRecognizer::setTakesEveryDrag(this);
}

MapView::~MapView() = default;

void MapView::setCamera(const MapCamera &camera)
{
    // Latitude is held to the projection's limit; longitude is left as given.
    m_camera = {Coordinate{std::clamp(camera.target.latitude, -WebMercator::maxLatitude, WebMercator::maxLatitude),
                           camera.target.longitude},
                clampedZoom(camera.zoom)};
    update();
}

void MapView::moveCamera(const CameraUpdate &update)
{
    const auto southWest = update.bounds.southWest();
    const auto northEast = update.bounds.northEast();
    if (!southWest || !northEast)
        return;
    const QPointF low = WebMercator::worldPoint(*southWest, 0);
    const QPointF high = WebMercator::worldPoint(*northEast, 0);
    // Spans are measured on the zoom-0 world, so the fitting zoom is log2 of room over span: a
    // 512-point-wide room over a 2-point span gives zoom 8, and the smaller of the width and
    // height results wins.
    const QSizeF span(std::abs(high.x() - low.x()), std::abs(high.y() - low.y()));
    const QSizeF room(std::max(1.0, width() - update.insets.left() - update.insets.right()),
                      std::max(1.0, height() - update.insets.top() - update.insets.bottom()));
    // Bounds of a single point have zero span and are shown at this cap.
    double zoom = CameraUpdate::maxFitZoom;
    if (span.width() > 0)
        zoom = std::min(zoom, std::log2(room.width() / span.width()));
    if (span.height() > 0)
        zoom = std::min(zoom, std::log2(room.height() / span.height()));
    // The bounds' centre sits at the centre of the room the insets leave.
    const QPointF roomOffset((update.insets.left() - update.insets.right()) / 2,
                             (update.insets.top() - update.insets.bottom()) / 2);
    zoom = clampedZoom(zoom);
    // Scaling the zoom-0 midpoint by worldSize / tileSize moves it into the chosen zoom's world
    // points.
    const QPointF middle = (low + high) / 2 * WebMercator::worldSize(zoom) / WebMercator::tileSize;
    // Moving the target by the inset offset puts the bounds' centre at the room's centre: a
    // 100-point left inset alone gives an offset of 50, so the bounds appear 50 points right of
    // the view's middle.
    setCamera({WebMercator::coordinate(middle - roomOffset, zoom), zoom});
}

void MapView::animateToLocation(const Coordinate &coordinate)
{
    const MapCamera from = m_camera;
    // Latitude and longitude are eased together while the starting zoom is kept; each step sets
    // the whole camera.
    Animator::animate(this, {}, [this, from, coordinate](double progress) {
        setCamera({{Animator::interpolate(from.target.latitude, coordinate.latitude, progress),
                    Animator::interpolate(from.target.longitude, coordinate.longitude, progress)},
                   from.zoom});
    });
}

QPointF MapView::pointForCoordinate(const Coordinate &coordinate) const
{
    // The difference of world points at the current zoom is the offset from the view centre, where
    // the target sits.
    return WebMercator::worldPoint(coordinate, m_camera.zoom) - WebMercator::worldPoint(m_camera.target, m_camera.zoom)
           + QPointF(width(), height()) / 2;
}

Coordinate MapView::coordinateForPoint(const QPointF &point) const
{
    // The inverse of pointForCoordinate.
    const QPointF world = WebMercator::worldPoint(m_camera.target, m_camera.zoom) + point
                          - QPointF(width(), height()) / 2;
    return WebMercator::coordinate(world, m_camera.zoom);
}

QTransform MapView::worldTransform() const
{
    // Zoom-0 world points scale by 2^zoom, then shift so the target lands at the view centre.
    const double scale = std::exp2(m_camera.zoom);
    const QPointF origin = WebMercator::worldPoint(m_camera.target, m_camera.zoom) - QPointF(width(), height()) / 2;
    return QTransform(scale, 0, 0, scale, -origin.x(), -origin.y());
}

void MapView::addOverlay(std::shared_ptr<Overlay> overlay)
{
    // The weight is kept as a running sum so refreshScene can choose a direct or background read
    // without building the scene.
    m_overlayWeight += MapScene::weightOf(*overlay);
    m_overlays.append(std::move(overlay));
    update();
}

void MapView::removeAllOverlays()
{
    // Deselect first so the delegate hears of the closing window while the overlay list still
    // holds the marker.
    setSelectedMarker(nullptr);
    m_overlays.clear();
    m_overlayWeight = 0;
    // A scene still being read from the old overlays is then not adopted.
    ++m_sceneGeneration;
    adopt(nullptr);
    update();
}

bool MapView::isFullyDrawn() const
{
    const bool sceneCurrent = m_scene ? m_scene->overlayCount() == m_overlays.size() : m_overlays.isEmpty();
    return sceneCurrent && m_shapeTiles->isComplete();
}

void MapView::refreshScene()
{
    // Overlays are only ever added or all removed, so their count tells a scene's age.
    if (m_scene ? m_scene->overlayCount() == m_overlays.size() : m_overlays.isEmpty())
        return;
    // A light scene is read right here in the paint, so it shows in this very frame.
    if (m_overlayWeight <= lightSceneWeight) {
        adopt(std::make_shared<const MapScene>(m_overlays));
        return;
    }
    // While one read runs, overlays added meanwhile wait: its update brings another paint, and
    // this test then finds the count still different.
    if (m_readingScene)
        return;
    m_readingScene = true;
    // The overlay list is captured by value, so later additions do not touch the list the worker
    // reads.
    runInBackground<std::shared_ptr<const MapScene>>(
        this, [overlays = m_overlays] { return std::make_shared<const MapScene>(overlays); },
        [this, generation = m_sceneGeneration](std::shared_ptr<const MapScene> scene) {
            m_readingScene = false;
            if (generation == m_sceneGeneration)
                adopt(std::move(scene));
            // Repaint even when the scene is discarded, so that a read of the present overlays is
            // started.
            update();
        });
}

void MapView::adopt(std::shared_ptr<const MapScene> scene)
{
    m_scene = std::move(scene);
    // Shape tiles get only a heavy scene with shapes; light scenes draw their shapes straight in
    // paintEvent, and every other case gives the tile layer no scene.
    m_shapeTiles->setScene(m_scene && m_scene->weight() > lightSceneWeight && m_scene->hasShapes() ? m_scene : nullptr);
}

WorldBox MapView::visibleWorld(double margin) const
{
    // The view rectangle, grown by margin points on each side, is taken back through the world
    // transform into zoom-0 world points.
    const QRectF view = QRectF(rect()).adjusted(-margin, -margin, margin, margin);
    return WorldBox::of(worldTransform().inverted().mapRect(view));
}

void MapView::setSelectedMarker(Marker *marker)
{
    if (marker == m_selectedMarker)
        return;
    Marker *closed = m_selectedMarker;
    m_selectedMarker = marker;
    // The repaint is asked for before the delegate hears, so its callback already sees the new
    // selection.
    update();
    if (closed && m_delegate)
        m_delegate->didCloseInfoWindowOf(this, closed);
    if (marker && marker->appearAnimation == Marker::AppearAnimation::Pop)
        popIn(marker);
}

void MapView::popIn(Marker *marker)
{
    // The 0.1 floor keeps a pin visible at the very start of the pop.
    Animator::animate(this, {.duration = 0.3, .curve = AnimationCurve::Spring, .springDamping = 0.5},
                      [this, marker](double progress) {
                          // The marker may have left the map while it pops.
                          if (m_selectedMarker == marker)
                              marker->scale = std::max(0.1, progress);
                          update();
                      });
}

void MapView::setTileUrlTemplate(const QString &urlTemplate)
{
    m_tiles->setUrlTemplate(urlTemplate);
    update();
}

QString MapView::tileUrlTemplate() const
{
    return m_tiles->urlTemplate();
}

void MapView::setAttribution(const QString &attribution)
{
    m_attribution = attribution;
    update();
}

void MapView::paintEvent(QPaintEvent *)
{
    refreshScene();
    QPainter painter(this);
    painter.fillRect(rect(), QColor(0xe8, 0xe4, 0xdc));
    m_tiles->paint(painter);
    painter.setRenderHint(QPainter::Antialiasing);
    if (m_scene) {
        // Pins stand above lines and areas, as they are tapped first.
        if (m_scene->weight() > lightSceneWeight)
            m_shapeTiles->paint(painter);
        else
            m_scene->paintShapes(painter, worldTransform(), m_camera.zoom, visibleWorld(0));
        bool selectedShown = false;
        // pinReach widens the area so a pin whose tip lies just outside but whose body reaches
        // into the view is still drawn.
        for (const auto &[marker, owner] : m_scene->markersIn(visibleWorld(pinReach), m_camera.zoom, markerLimit)) {
            marker->paint(painter, *this);
            selectedShown = selectedShown || marker == m_selectedMarker;
        }
        // A pin thinned out of the view still shows under its open window.
        if (m_selectedMarker && !selectedShown)
            m_selectedMarker->paint(painter, *this);
    }
    // The info window is painted after every pin, so no pin covers it.
    if (m_selectedMarker)
        InfoWindow::paint(painter, *m_selectedMarker, *this);
    if (!m_attribution.isEmpty()) {
        // The text's box is padded by 4 points across and 2 down, then set in the bottom-right
        // corner over a translucent white plate.
        const QRect text = fontMetrics().boundingRect(m_attribution).adjusted(-4, -2, 4, 2);
        const QRect corner(width() - text.width(), height() - text.height(), text.width(), text.height());
        painter.fillRect(corner, QColor(255, 255, 255, 190));
        painter.setPen(QColor(0x33, 0x33, 0x33));
        painter.drawText(corner, Qt::AlignCenter, m_attribution);
    }
}

Marker *MapView::markerAt(const QPointF &point)
{
    // The scene is refreshed first so a tap hits what the next frame will show.
    refreshScene();
    if (!m_scene)
        return nullptr;
    const auto markers = m_scene->markersIn(visibleWorld(pinReach), m_camera.zoom, markerLimit);
    // Walked back to front, so the pin drawn last, on top, is the one found.
    for (auto it = markers.crbegin(); it != markers.crend(); ++it) {
        // A marker of a group is tapped as its group.
        if (m_scene->overlay(it->owner) == it->marker && it->marker->contains(point, *this))
            return it->marker;
    }
    return nullptr;
}

Overlay *MapView::overlayAt(const QPointF &point)
{
    if (Marker *marker = markerAt(point))
        return marker;
    if (!m_scene)
        return nullptr;
    // The shape hit gives an overlay number, or a negative one when no shape is hit; a marker
    // under the point that belongs to a higher-numbered overlay replaces it.
    qsizetype topmost = m_scene->shapeOwnerAt(worldTransform().inverted().map(point), m_camera.zoom);
    for (const auto &[marker, owner] : m_scene->markersIn(visibleWorld(pinReach), m_camera.zoom, markerLimit)) {
        if (owner > topmost && marker->contains(point, *this))
            topmost = owner;
    }
    return topmost >= 0 ? m_scene->overlay(topmost) : nullptr;
}

void MapView::tap(const QPointF &point)
{
    // A tap on the open info window goes to the window, even over a pin beneath it.
    if (m_selectedMarker && InfoWindow::frame(*m_selectedMarker, *this).contains(point)) {
        if (m_delegate)
            m_delegate->didTapInfoWindowOf(this, m_selectedMarker);
        return;
    }
    if (Marker *marker = markerAt(point)) {
        // The delegate may claim the tap; otherwise the marker opens its window.
        if (!m_delegate || !m_delegate->didTapMarker(this, marker))
            setSelectedMarker(marker);
        return;
    }
    Overlay *overlay = overlayAt(point);
    // A tap that misses the window and every marker closes the window, whether or not it hits a
    // shape.
    setSelectedMarker(nullptr);
    if (overlay && m_delegate)
        m_delegate->didTapOverlay(this, overlay);
}

void MapView::mousePressEvent(QMouseEvent *event)
{
    // Only the left button starts a press; moves and releases check m_pressed.
    if (event->button() != Qt::LeftButton)
        return;
    m_pressed = true;
    m_dragging = false;
    m_pressPoint = m_lastDragPoint = event->position();
}

void MapView::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_pressed)
        return;
    // Until the press has moved tapSlop points it may still be a tap; once past that, it stays a
    // drag until the release.
    if (!m_dragging && QLineF(m_pressPoint, event->position()).length() < tapSlop)
        return;
    m_dragging = true;
    const QPointF moved = event->position() - m_lastDragPoint;
    m_lastDragPoint = event->position();
    // The centre moves opposite to the drag, so the ground follows the cursor: dragging 10 points
    // right puts the new target 10 points left of the old one.
    setCamera({coordinateForPoint(QPointF(width(), height()) / 2 - moved), m_camera.zoom});
}

void MapView::mouseReleaseEvent(QMouseEvent *event)
{
    if (!m_pressed || event->button() != Qt::LeftButton)
        return;
    m_pressed = false;
    // A press that never became a drag is a tap at the release point.
    if (!m_dragging)
        tap(event->position());
}

void MapView::wheelEvent(QWheelEvent *event)
{
    // Touchpads send parts of a notch: 60 units is half a notch, a quarter of a zoom level.
    const double notches = event->angleDelta().y() / 120.0;
    // A purely sideways scroll is left unaccepted.
    if (notches == 0)
        return;
    // The place under the cursor stays under it.
    const QPointF cursor = event->position();
    const Coordinate anchor = coordinateForPoint(cursor);
    const double zoom = clampedZoom(m_camera.zoom + notches * zoomPerNotch);
    const QPointF offset = cursor - QPointF(width(), height()) / 2;
    // The anchor's world point at the new zoom, less the cursor's offset from the view centre,
    // becomes the new centre, so the anchor stays under the cursor.
    setCamera({WebMercator::coordinate(WebMercator::worldPoint(anchor, zoom) - offset, zoom), zoom});
    event->accept();
}

} // namespace platform
