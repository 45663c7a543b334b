/*
 * Makes scaled and optionally rounded copies of images once and shares them by Key. prepare queues
 * each caller and starts drawing on the background pool only for a key's first caller. When the
 * picture is done, it goes into a shared cost-limited cache and every waiter whose context still
 * lives is called; find serves later lookups. The background lambda only draws: it touches neither
 * the cache nor the waiting lists.
 */
#include "platform/ui/ScaledImages.h"

#include "platform/foundation/Queues.h"

#include <QCache>
#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <vector>

namespace platform {
namespace {

// Bytes of prepared pictures kept: a few screens' worth.
constexpr qint64 capacityBytes = 32 * 1024 * 1024;

QCache<ScaledImages::Key, QImage> &prepared()
{
    // Cost is counted in bytes, so the cache evicts least recently used pictures once their total
    // passes 32 MiB.
    static QCache<ScaledImages::Key, QImage> cache(capacityBytes);
    return cache;
}

// Who waits for each picture being made.
QHash<ScaledImages::Key, std::vector<std::pair<QPointer<QObject>, std::function<void()>>>> &waiting()
{
    static QHash<ScaledImages::Key, std::vector<std::pair<QPointer<QObject>, std::function<void()>>>> waiters;
    return waiters;
}

} // namespace

void ScaledImages::paint(QPainter &painter, const QImage &source, const Key &key, bool smooth)
{
    // Key sizes are in device pixels, so 200x100 pixels at ratio 2 give a view of 100x50 points.
    const QSizeF view = QSizeF(key.pixels) / key.pixelRatio;
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, smooth);
    if (key.cornerRadius > 0) {
        QPainterPath clip;
        clip.addRoundedRect(QRectF(QPointF(), view), key.cornerRadius, key.cornerRadius);
        painter.setClipPath(clip);
    }
    // The whole source is scaled and centred: a 400x400 source expanded into 100x50 is drawn
    // 100x100 at y -25, and the device crops what overflows.
    const QSizeF drawn = QSizeF(source.size()).scaled(view, key.aspect);
    painter.drawImage(QRectF(QPointF((view.width() - drawn.width()) / 2, (view.height() - drawn.height()) / 2), drawn),
                      source);
}

std::optional<QImage> ScaledImages::find(const Key &key)
{
    if (const QImage *image = prepared().object(key))
        return *image;
    return std::nullopt;
}

void ScaledImages::prepare(const Key &key, const QImage &source, QObject *context, std::function<void()> ready)
{
    auto &waiters = waiting()[key];
    // A list that already has entries means drawing for this key is under way, so this caller only
    // waits.
    const bool started = !waiters.empty();
    waiters.emplace_back(context, std::move(ready));
    if (started)
        return;
    runInBackground<QImage>(
        QCoreApplication::instance(),
        [key, source] {
            QImage picture(key.pixels, QImage::Format_ARGB32_Premultiplied);
            picture.setDevicePixelRatio(key.pixelRatio);
            // The transparent fill leaves the area outside the rounded corners see-through.
            picture.fill(Qt::transparent);
            QPainter painter(&picture);
            paint(painter, source, key, true);
            painter.end();
            return picture;
        },
        [key](QImage picture) {
            // The cost is clamped to int. take() empties the key's list, so a prepare after
            // eviction starts the work anew.
            prepared().insert(key, new QImage(picture), int(std::min<qint64>(INT_MAX, picture.sizeInBytes())));
            for (const auto &[context, ready] : waiting().take(key)) {
                if (context)
                    ready();
            }
        });
}

} // namespace platform
