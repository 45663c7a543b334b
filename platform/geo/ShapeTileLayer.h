#pragma once

#include <QCache>
#include <QHash>
#include <QImage>
#include <QObject>
#include <atomic>
#include <memory>

class QPainter;

namespace platform {

class MapScene;
class MapView;
struct TileGrid;

// The lines and areas of a large scene, drawn into tiles on workers at the map's exact zoom and
// kept, so a frame only copies pictures: panning draws nothing anew but the tiles coming into
// view. Until a tile is ready, the tiles of the last zoom that was drawn whole stand in, scaled.
// Tiles in view are drawn first, then a ring around them; a tile no longer wanted is not drawn.
class ShapeTileLayer : public QObject
{
public:
    explicit ShapeTileLayer(MapView *map);
    ~ShapeTileLayer() override;

    // Drops every tile of the scene before; nullptr draws nothing.
    void setScene(std::shared_ptr<const MapScene> scene);
    void paint(QPainter &painter);
    // Whether the last paint drew every tile in view from the scene at its zoom.
    bool isComplete() const { return m_complete; }

private:
    struct Tile
    {
        double zoom;
        int column, row;
        friend bool operator==(const Tile &, const Tile &) = default;
        friend size_t qHash(const Tile &tile, size_t seed = 0)
        {
            return qHashMulti(seed, tile.zoom, tile.column, tile.row);
        }
    };

    void paintStandIn(QPainter &painter, const TileGrid &standIn, const QRectF &target);
    void startWaiting();
    void render(const Tile &tile);
    void cancelRendersOutside(const QSet<Tile> &wanted);

    MapView *m_map;
    std::shared_ptr<const MapScene> m_scene;
    QCache<Tile, QImage> m_rendered;                            // a null image for a tile with nothing on it
    QList<Tile> m_waiting;                                      // to render, those in view first
    QHash<Tile, std::shared_ptr<std::atomic_bool>> m_rendering; // each render's cancel flag
    int m_inFlight = 0; // renders handed to the pool and not back yet, cancelled ones too
    double m_shownZoom = -1;
    double m_standInZoom = -1;
    bool m_complete = false;
};

} // namespace platform
