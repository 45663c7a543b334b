#include "platform/network/ImageLoader.h"

#include "platform/foundation/Log.h"
#include "platform/foundation/Queues.h"
#include "platform/foundation/UrlPolicy.h"
#include "platform/ui/ImageView.h"

#include <QAbstractNetworkCache>
#include <QBuffer>
#include <QCache>
#include <QImageReader>
#include <QNetworkAccessManager>
#include <QNetworkDiskCache>
#include <QNetworkReply>
#include <QStandardPaths>
#include <memory>

namespace platform {
namespace {

constexpr qint64 defaultMemoryCacheBytes = 64 * 1024 * 1024;
constexpr qint64 diskCacheBytes = 100 * 1024 * 1024;
constexpr int transferTimeoutMs = 30000;

QCache<QString, QImage> &memoryCache()
{
    static QCache<QString, QImage> cache(defaultMemoryCacheBytes);
    return cache;
}

qint64 costOf(const QImage &image)
{
    return std::max<qint64>(1, image.sizeInBytes());
}

QImage decode(const QByteArray &bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    QImageReader reader(&buffer);
    reader.setAutoTransform(true);
    return reader.read();
}

void decodeAndAnswer(QObject *context, const QString &key, const QByteArray &bytes, ImageLoader::Completion completion)
{
    runInBackground<QImage>(
        context, [bytes]() { return decode(bytes); },
        [key, completion = std::move(completion)](QImage image) {
            if (!image.isNull())
                memoryCache().insert(key, new QImage(image), costOf(image));
            completion(image);
        });
}

} // namespace

QNetworkAccessManager &ImageLoader::manager()
{
    // Its own manager, so that the disk cache holds images and never the app's API answers.
    static QNetworkAccessManager *instance = [] {
        auto *manager = new QNetworkAccessManager;
        auto *cache = new QNetworkDiskCache(manager);
        cache->setCacheDirectory(QStandardPaths::writableLocation(QStandardPaths::CacheLocation)
                                 + QStringLiteral("/images"));
        cache->setMaximumCacheSize(diskCacheBytes);
        manager->setCache(cache);
        manager->setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
        manager->setTransferTimeout(transferTimeoutMs);
        return manager;
    }();
    return *instance;
}

void ImageLoader::load(const QUrl &url, QObject *context, Completion completion)
{
    if (!UrlPolicy::isWebUrl(url)) {
        runOnMain(context, [completion = std::move(completion)]() { completion({}); });
        return;
    }
    const QString key = url.toString(QUrl::FullyEncoded);
    if (const QImage *cached = memoryCache().object(key)) {
        runOnMain(context, [completion = std::move(completion), image = *cached]() { completion(image); });
        return;
    }
    // The network stack would revalidate a stored answer; an image at an address does not change.
    if (std::unique_ptr<QIODevice> stored{manager().cache()->data(url)}) {
        decodeAndAnswer(context, key, stored->readAll(), std::move(completion));
        return;
    }
    QNetworkReply *reply = manager().get(QNetworkRequest(url));
    auto finished = std::make_shared<QMetaObject::Connection>();
    *finished = QObject::connect(reply, &QNetworkReply::finished, context, [reply, context, key, completion]() {
        reply->deleteLater();
        if (reply->error() != QNetworkReply::NoError) {
            platform::log(QStringLiteral("Image failed to load: ") + UrlPolicy::redacted(reply->url()));
            completion({});
            return;
        }
        decodeAndAnswer(context, key, reply->readAll(), completion);
    });
    // The transfer stops when whoever asked is gone; its abort must not answer them.
    QObject::connect(context, &QObject::destroyed, reply, [reply, finished]() {
        QObject::disconnect(*finished);
        reply->abort();
        reply->deleteLater();
    });
}

void ImageLoader::setImage(ImageView *view, const QUrl &url, const ImageLoadOptions &options)
{
    cancel(view);
    const QString key = url.toString(QUrl::FullyEncoded);
    if (const QImage *cached = UrlPolicy::isWebUrl(url) ? memoryCache().object(key) : nullptr) {
        view->setImage(*cached);
        return;
    }
    view->setImage(options.placeholder);
    if (!UrlPolicy::isWebUrl(url))
        return;
    auto *context = new QObject(view);
    view->m_loadContext = context;
    const quint64 generation = view->m_loadGeneration;
    load(url, context, [view, context, generation, fade = options.fadeSeconds](const QImage &image) {
        // The context is the view's child, so the view is alive here.
        if (view->m_loadGeneration == generation && !image.isNull())
            view->setImage(image, fade);
        context->deleteLater();
    });
}

void ImageLoader::cancel(ImageView *view)
{
    ++view->m_loadGeneration;
    delete view->m_loadContext.data();
}

void ImageLoader::setMemoryCacheCapacity(qint64 bytes)
{
    memoryCache().setMaxCost(bytes);
}

void ImageLoader::clearMemoryCache()
{
    memoryCache().clear();
}

} // namespace platform
