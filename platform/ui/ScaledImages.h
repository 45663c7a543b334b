#pragma once

#include <QImage>
#include <QObject>
#include <QSize>
#include <QtGlobal>
#include <functional>
#include <optional>

class QPainter;

namespace platform {

// Pictures made ready for one way of showing them: a source image scaled (smoothly) and cut to a
// view's size in device pixels, for a content mode and rounded corners, so that showing it again
// is a plain copy. Shared by every view: cells of one kind showing one picture make it once. Made
// on the background pool; kept on the main thread, within a memory budget.
class ScaledImages
{
public:
    struct Key
    {
        qint64 source = 0; // the source image's cacheKey()
        QSize pixels;
        double pixelRatio = 1;
        Qt::AspectRatioMode aspect = Qt::KeepAspectRatioByExpanding; // by expanding: fill and crop
        double cornerRadius = 0;

        friend bool operator==(const Key &, const Key &) = default;
        friend size_t qHash(const Key &key, size_t seed = 0)
        {
            return qHashMulti(seed, key.source, key.pixels.width(), key.pixels.height(), key.pixelRatio,
                              int(key.aspect), key.cornerRadius);
        }
    };
    // Draws source as the key says onto a device of key.pixels / key.pixelRatio points, centred.
    static void paint(QPainter &painter, const QImage &source, const Key &key, bool smooth);

    static std::optional<QImage> find(const Key &key);
    // Makes the picture of source for key on the pool, then calls ready on the main thread unless
    // context is gone. Asking again for a key on its way only waits for it.
    static void prepare(const Key &key, const QImage &source, QObject *context, std::function<void()> ready);
};

} // namespace platform
