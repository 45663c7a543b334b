/*
 * Draws the map's raster background: paint takes the whole zoom level under the camera and draws
 * each visible tile from a cache of loaded images. For a tile not yet loaded, it draws a cropped
 * ancestor and asks for the tile. Requests sit in a table of pending loads keyed like the cache,
 * and paint drops those whose tile left the view. A load's answer either fills the cache and
 * repaints the map, or marks the tile failed. Changing the address template empties the pending,
 * loaded and failed sets.
 */
#include "platform/geo/MapTileLayer.h"

#include "platform/geo/MapView.h"
#include "platform/geo/TileGrid.h"
#include "platform/geo/WebMercator.h"
#include "platform/network/ImageLoader.h"
#include "platform/services/MapsKey.h"

#include <QPainter>
#include <cmath>

using namespace Qt::StringLiterals;

namespace platform {
namespace {

// The cache's total cost; each tile goes in at QCache's default cost of one, so this is a count of
// tiles.
constexpr int loadedTileCapacity = 256;
// How many zoom levels up a stand-in tile is looked for.
constexpr int standInLevels = 4;

} // namespace

MapTileLayer::MapTileLayer(MapView *map)
    : QObject(map)
    , m_map(map)
    , m_loaded(loadedTileCapacity)
{
}

void MapTileLayer::setUrlTemplate(const QString &urlTemplate)
{
    m_urlTemplate = urlTemplate;
    // An empty set matches no tile, so every pending load under the old address is dropped.
    dropLoadsOutside({});
    m_loaded.clear();
    m_failed.clear();
}

QUrl MapTileLayer::tileUrl(int zoom, int x, int y) const
{
    QString address = m_urlTemplate;
    // Each placeholder is replaced wherever it appears; the key is percent-encoded so characters
    // such as '&' or '/' in it cannot break the address.
    address.replace(u"{z}"_s, QString::number(zoom))
        .replace(u"{x}"_s, QString::number(x))
        .replace(u"{y}"_s, QString::number(y))
        .replace(u"{key}"_s, QString::fromLatin1(QUrl::toPercentEncoding(MapsKey::key())));
    return QUrl(address, QUrl::StrictMode);
}

void MapTileLayer::paint(QPainter &painter)
{
    if (m_urlTemplate.isEmpty())
        return;
    // The small epsilon keeps a zoom that arithmetic left at 2.9999999999 from falling to level 2.
    const int zoom = std::clamp(int(std::floor(m_map->camera().zoom + 1e-9)), int(MapCamera::minZoom),
                                int(MapCamera::maxZoom));
    const TileGrid grid(*m_map, zoom);
    const int count = 1 << zoom;

    QSet<quint64> visible;
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // Rows are held to the world, which does not repeat north to south; columns are not, so a view
    // wider than the world shows it more than once.
    for (int y = std::max(0, grid.firstRow); y <= std::min(count - 1, grid.lastRow); ++y) {
        for (int column = grid.firstColumn; column <= grid.lastColumn; ++column) {
            // The world repeats sideways.
            const Tile tile{zoom, ((column % count) + count) % count, y};
            const QRectF target = grid.target(column, y);
            // With count 4, column -1 wraps to x 3 and column 5 to x 1, so repeated copies share
            // one cache entry and one load.
            visible.insert(tile.key());
            if (const QImage *image = m_loaded.object(tile.key()))
                painter.drawImage(target, *image);
            else {
                paintStandIn(painter, tile, target);
                request(tile);
            }
        }
    }
    // Any pending load that this frame did not show is dropped.
    dropLoadsOutside(visible);
}

void MapTileLayer::paintStandIn(QPainter &painter, const Tile &tile, const QRectF &target)
{
    // Nearest ancestor first, never above level 0.
    for (int up = 1; up <= standInLevels && up <= tile.zoom; ++up) {
        const Tile parent{tile.zoom - up, tile.x >> up, tile.y >> up};
        const QImage *image = m_loaded.object(parent.key());
        if (!image)
            continue;
        // Each level up halves the area, so the child covers width / 2^up pixels of the parent:
        // tile (5, 13, 6) one level up has parent (4, 6, 3), and with a 256-pixel image the source
        // is the top-right quarter, (128, 0, 128, 128).
        const double part = double(image->width()) / (1 << up);
        const QRectF source((tile.x - (parent.x << up)) * part, (tile.y - (parent.y << up)) * part, part, part);
        painter.drawImage(target, *image, source);
        return;
    }
}

void MapTileLayer::request(const Tile &tile)
{
    const quint64 key = tile.key();
    // A tile already on its way is not asked for twice, and one that failed is not asked for again
    // until the template changes.
    if (m_pending.contains(key) || m_failed.contains(key))
        return;
    // The context is owned by this layer and is what dropLoadsOutside deletes.
    auto *context = new QObject(this);
    m_pending.insert(key, context);
    ImageLoader::load(tileUrl(tile.zoom, tile.x, tile.y), context, [this, key, context](const QImage &image) {
        m_pending.remove(key);
        context->deleteLater();
        if (image.isNull()) {
            m_failed.insert(key); // not asked for again on every frame
            return;
        }
        // The cache takes the copy and may evict older tiles to stay within its capacity.
        m_loaded.insert(key, new QImage(image));
        m_map->update();
    });
}

void MapTileLayer::dropLoadsOutside(const QSet<quint64> &visible)
{
    for (auto it = m_pending.begin(); it != m_pending.end();) {
        if (visible.contains(it.key())) {
            ++it;
            continue;
        }
        // Deleting the context is how a load is dropped; erase returns the next entry, so the walk
        // goes on.
        delete it.value();
        it = m_pending.erase(it);
    }
}

} // namespace platform
