#pragma once

#include <QCache>
#include <QHash>
#include <QImage>
#include <QObject>
#include <QSet>
#include <QString>
#include <QUrl>

class QPainter;

namespace platform {

class MapView;

// The map's raster background: tiles from an address with "{z}", "{x}", "{y}" and an optional
// "{key}" (the maps key), fetched through ImageLoader so they share its memory and disk caches.
// Only tiles in view are asked for; a load whose tile left the view is dropped, and a loaded
// parent tile stands in until a tile arrives.
class MapTileLayer : public QObject
{
public:
    explicit MapTileLayer(MapView *map);

    void setUrlTemplate(const QString &urlTemplate);
    QString urlTemplate() const { return m_urlTemplate; }
    QUrl tileUrl(int zoom, int x, int y) const;

    void paint(QPainter &painter);

private:
    struct Tile
    {
        int zoom, x, y;
        quint64 key() const { return quint64(zoom) << 48 | quint64(x) << 24 | quint64(y); }
    };

    void paintStandIn(QPainter &painter, const Tile &tile, const QRectF &target);
    void request(const Tile &tile);
    void dropLoadsOutside(const QSet<quint64> &visible);

    MapView *m_map;
    QString m_urlTemplate;
    QCache<quint64, QImage> m_loaded;
    QHash<quint64, QObject *> m_pending;
    QSet<quint64> m_failed; // the load's context: deleting it drops the load
};

} // namespace platform
