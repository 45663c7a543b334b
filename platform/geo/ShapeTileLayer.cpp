#include "platform/geo/ShapeTileLayer.h"

#include "platform/foundation/Queues.h"
#include "platform/geo/MapScene.h"
#include "platform/geo/MapView.h"
#include "platform/geo/TileGrid.h"
#include "platform/geo/WebMercator.h"

#include <QPainter>
#include <QSet>
#include <QThread>
#include <cmath>
#include <optional>

namespace platform {
namespace {

// Rendered tiles kept, in KiB of pixels: a few screens' worth.
constexpr int renderedCapacityKiB = 24 * 1024;
// Tiles asked for around the view, so a pan finds them ready.
constexpr int marginTiles = 1;

// The image is tileSize times pixelRatio pixels a side, so it is sharp on dense screens. A tile
// with nothing drawn comes back null, and the cache keeps that null image so the tile is neither
// rendered again nor copied.
QImage renderTile(const MapScene &scene, double zoom, int column, int row, double pixelRatio)
{
    QImage tile(QSize(int(WebMercator::tileSize), int(WebMercator::tileSize)) * pixelRatio,
                QImage::Format_ARGB32_Premultiplied);
    tile.setDevicePixelRatio(pixelRatio);
    tile.fill(Qt::transparent);
    QPainter painter(&tile);
    painter.setRenderHint(QPainter::Antialiasing);
    // toTile scales zoom-0 world points to the tile zoom, then shifts by the tile's origin. E.g.
    // zoom 2, column 1, row 3: scale 4, origin (256, 768), so world point (70, 200) lands at (24,
    // 32).
    const double scale = std::exp2(zoom);
    const QPointF origin(column * WebMercator::tileSize, row * WebMercator::tileSize);
    const QTransform toTile(scale, 0, 0, scale, -origin.x(), -origin.y());
    // The same square in zoom-0 world points, the reverse of toTile; in the example x runs from 64
    // to 128 and y from 192 to 256.
    const WorldBox area{origin.x() / scale, origin.y() / scale, (origin.x() + WebMercator::tileSize) / scale,
                        (origin.y() + WebMercator::tileSize) / scale};
    const bool drew = scene.paintShapes(painter, toTile, zoom, area);
    painter.end();
    return drew ? tile : QImage();
}

} // namespace

// The cache's capacity is in KiB, the unit render costs each image in.
ShapeTileLayer::ShapeTileLayer(MapView *map)
    : QObject(map)
    , m_map(map)
    , m_rendered(renderedCapacityKiB)
{
}

ShapeTileLayer::~ShapeTileLayer()
{
    // An empty wanted set raises every in-flight flag, so workers that have not begun skip their
    // tile.
    cancelRendersOutside({});
}

void ShapeTileLayer::setScene(std::shared_ptr<const MapScene> scene)
{
    // No tile of the old scene may show with the new one, so queued, in-flight and cached tiles
    // all go before the swap.
    cancelRendersOutside({});
    m_waiting.clear();
    m_rendered.clear();
    m_scene = std::move(scene);
    m_shownZoom = m_standInZoom = -1;
    // With no scene there is nothing to draw, so the layer counts as complete.
    m_complete = !m_scene;
}

void ShapeTileLayer::paint(QPainter &painter)
{
    if (!m_scene)
        return;
    const double zoom = m_map->camera().zoom;
    if (zoom != m_shownZoom) {
        if (m_complete)
            m_standInZoom = m_shownZoom;
        m_shownZoom = zoom;
    }
    const TileGrid grid(*m_map, zoom);
    const std::optional<TileGrid> standIn = m_standInZoom >= 0 ? std::optional(TileGrid(*m_map, m_standInZoom))
                                                               : std::nullopt;
    QSet<Tile> wanted;
    QList<Tile> inView;
    QList<Tile> around;
    m_complete = true;
    // The loop covers the view plus marginTiles on each side; e.g. a view of columns 3 to 5 and
    // rows 7 to 8 visits columns 2 to 6 and rows 6 to 9, 20 tiles, 6 of them shown.
    for (int row = grid.firstRow - marginTiles; row <= grid.lastRow + marginTiles; ++row) {
        for (int column = grid.firstColumn - marginTiles; column <= grid.lastColumn + marginTiles; ++column) {
            const Tile tile{zoom, column, row};
            const bool shown = grid.holds(column, row);
            wanted.insert(tile);
            const QImage *image = m_rendered.object(tile);
            // A tile neither cached nor rendering is queued; shown tiles go in their own list so
            // they render first.
            if (!image && !m_rendering.contains(tile))
                (shown ? inView : around).append(tile);
            if (!shown)
                continue;
            // A null image still counts as ready: the tile simply has nothing on it.
            m_complete = m_complete && image;
            // At the tiles' own zoom a tile is copied whole-point aligned: copying at a fraction
            // of a point would resample it.
            if (image && !image->isNull())
                painter.drawImage(grid.target(column, row).topLeft().toPoint(), *image);
            else if (!image && standIn)
                paintStandIn(painter, *standIn, grid.target(column, row));
        }
    }
    // wanted is keyed by zoom too, so after a zoom change every render of the old zoom is
    // cancelled along with the tiles that left the view and its ring.
    cancelRendersOutside(wanted);
    // The queue is rebuilt on every paint, so tiles that are no longer wanted drop out of it and
    // tiles in view stay at the front.
    m_waiting = inView + around;
    startWaiting();
}

void ShapeTileLayer::paintStandIn(QPainter &painter, const TileGrid &standIn, const QRectF &target)
{
    for (int row = standIn.firstRow; row <= standIn.lastRow; ++row) {
        for (int column = standIn.firstColumn; column <= standIn.lastColumn; ++column) {
            const QImage *image = m_rendered.object(Tile{m_standInZoom, column, row});
            const QRectF whole = standIn.target(column, row);
            const QRectF part = whole.intersected(target);
            if (!image || image->isNull() || part.isEmpty())
                continue;
            // Only the part that covers the target is scaled: scaling a whole tile many times
            // over costs far more than the frame has.
            const double pixelsPerPoint = image->width() / whole.width();
            // pixelsPerPoint turns the overlap in view points into a rectangle of the source
            // image. E.g. a 512-pixel image drawn 128 points wide gives 4, so a part starting 32
            // points into the tile starts 128 pixels into the image.
            painter.drawImage(part, *image,
                              QRectF((part.topLeft() - whole.topLeft()) * pixelsPerPoint,
                                     part.size() * pixelsPerPoint));
        }
    }
}

void ShapeTileLayer::startWaiting()
{
    // Half the cores at most: the main thread, and whatever else the app has on the pool, keep theirs.
    const int limit = std::max(1, QThread::idealThreadCount() / 2);
    // Each render adds one to m_inFlight and its finish takes one off and calls this again, so at
    // most limit renders run at once; 8 cores allow 4, 1 core allows 1.
    while (m_inFlight < limit && !m_waiting.isEmpty())
        render(m_waiting.takeFirst());
}

void ShapeTileLayer::render(const Tile &tile)
{
    // The flag is shared with the worker and the finish, so a cancel that comes after the handoff
    // still reaches both.
    auto cancelled = std::make_shared<std::atomic_bool>(false);
    m_rendering.insert(tile, cancelled);
    ++m_inFlight;
    runInBackground<std::optional<QImage>>(
        this,
        [scene = m_scene, tile, cancelled, pixelRatio = m_map->devicePixelRatioF()]() -> std::optional<QImage> {
            if (*cancelled)
                return std::nullopt;
            // The captured scene pointer keeps this scene alive even if setScene replaces it
            // meanwhile.
            return renderTile(*scene, tile.zoom, tile.column, tile.row, pixelRatio);
        },
        [this, tile, cancelled](std::optional<QImage> image) {
            // Cancelled renders give their slot back too.
            --m_inFlight;
            if (!*cancelled && image) {
                // Only an uncancelled result is stored. A cancelled tile has already left
                // m_rendering, and if it was queued again, a newer entry with its own flag must
                // not be removed here.
                m_rendering.remove(tile);
                // The cost is the image's size in KiB, at least 1 so an empty tile's null image
                // still takes room; a 512 by 512 ARGB32 tile costs 1024 KiB, so the cache holds 24
                // of them.
                const int costKiB = int(std::max<qsizetype>(1, image->sizeInBytes() / 1024));
                m_rendered.insert(tile, new QImage(std::move(*image)), costKiB);
                m_map->update();
            }
            // A finished render frees a slot, so the next queued tile can start.
            startWaiting();
        });
}

void ShapeTileLayer::cancelRendersOutside(const QSet<Tile> &wanted)
{
    for (auto it = m_rendering.begin(); it != m_rendering.end();) {
        if (wanted.contains(it.key())) {
            ++it;
            continue;
        }
        *it.value() = true;
        // erase returns the following entry, which keeps the loop valid while it removes entries.
        it = m_rendering.erase(it);
    }
}

} // namespace platform
