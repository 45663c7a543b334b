#include "platform/network/ImageLoader.h"

#include "platform/foundation/Log.h"
#include "platform/foundation/Queues.h"
#include "platform/foundation/UrlPolicy.h"
#include "platform/network/NetworkAccess.h"
#include "platform/network/NetworkRules.h"
#include "platform/network/ReplyLimits.h"
#include "platform/ui/ImageView.h"

#include <QBuffer>
#include <QCache>
#include <QCoreApplication>
#include <QHash>
#include <QImageReader>
#include <QNetworkDiskCache>
#include <QNetworkReply>
#include <QPointer>
#include <QStandardPaths>
#include <memory>
#include <optional>

using namespace Qt::StringLiterals;

namespace platform {
namespace {

constexpr qint64 defaultMemoryCacheBytes = 64 * 1024 * 1024;
constexpr qint64 diskCacheBytes = 100 * 1024 * 1024;

QCache<QString, QImage> &memoryCache()
{
    static QCache<QString, QImage> cache(defaultMemoryCacheBytes);
    return cache;
}

NetworkAccess &network()
{
    static NetworkAccess &instance = NetworkAccess::forApplication();
    return instance;
}

// Images only, never the app's API answers; the loader reads and writes it itself.
QNetworkDiskCache &diskCache()
{
    static QNetworkDiskCache *instance = [] {
        auto *cache = new QNetworkDiskCache(QCoreApplication::instance());
        cache->setCacheDirectory(QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + u"/images"_s);
        cache->setMaximumCacheSize(diskCacheBytes);
        return cache;
    }();
    return *instance;
}

// An answer that may be kept for the next time its address is asked for, once its picture decodes.
struct KeptAnswer
{
    QUrl url;
    QList<QPair<QByteArray, QByteArray>> headers;
    QByteArray bytes;
};

// The answer of reply to keep, unless it asks not to be kept.
std::optional<KeptAnswer> answerToKeep(const QUrl &url, const QNetworkReply *reply, const QByteArray &bytes)
{
    if (reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() != 200
        || reply->rawHeader("Cache-Control").contains("no-store"))
        return std::nullopt;
    return KeptAnswer{url, reply->rawHeaderPairs(), bytes};
}

void keepOnDisk(const KeptAnswer &answer)
{
    const auto &[url, headers, bytes] = answer;
    QNetworkCacheMetaData entry;
    entry.setUrl(url);
    entry.setRawHeaders(headers);
    entry.setSaveToDisk(true);
    QIODevice *file = diskCache().prepare(entry);
    if (!file)
        return;
    if (file->write(bytes) == bytes.size())
        diskCache().insert(file);
    else
        diskCache().remove(url);
}

qint64 costOf(const QImage &image)
{
    return std::max<qint64>(1, image.sizeInBytes());
}

QImage decodeImage(const QByteArray &bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    QImageReader reader(&buffer);
    reader.setAutoTransform(true);
    return reader.read();
}

// One transfer and one decoding for an address, however many ask for it at once. It answers
// everyone still waiting; when the last of them is gone, the transfer stops.
class PendingImage : public QObject
{
public:
    explicit PendingImage(const QString &key)
        : m_key(key)
    {
    }

    void addWaiter(QObject *context, ImageLoader::Completion completion)
    {
        m_waiters.push_back({context, std::move(completion)});
        QObject::connect(context, &QObject::destroyed, this, [this, context] { dropWaiter(context); });
    }

    void fetch(const QUrl &url);
    // Only a picture that decodes is kept: a broken one would come back from the disk every time.
    void decode(const QByteArray &bytes, std::optional<KeptAnswer> toKeep = std::nullopt)
    {
        runInBackground<QImage>(
            this, [bytes]() { return decodeImage(bytes); },
            [this, toKeep = std::move(toKeep)](QImage image) {
                if (toKeep && !image.isNull())
                    keepOnDisk(*toKeep);
                answer(image);
            });
    }

private:
    struct Waiter
    {
        QObject *context;
        ImageLoader::Completion completion;
    };

    void dropWaiter(QObject *context);
    void answer(const QImage &image);
    void finish();

    QString m_key;
    std::vector<Waiter> m_waiters;
    QPointer<QNetworkReply> m_reply;
};

QHash<QString, PendingImage *> &pendingImages()
{
    static QHash<QString, PendingImage *> pending;
    return pending;
}

void PendingImage::fetch(const QUrl &url)
{
    m_reply = network().get(NetworkRules::request(url));
    QObject::connect(m_reply, &QNetworkReply::finished, this, [this, url, reply = m_reply.data()] {
        reply->deleteLater();
        if (const QString reason = ReplyLimits::failureReason(reply);
            reply->error() != QNetworkReply::NoError || !reason.isEmpty()) {
            platform::log(u"Image failed to load: "_s
                          + (reason.isEmpty() ? UrlPolicy::redacted(reply->url()) : reason));
            answer({});
            return;
        }
        const QByteArray bytes = reply->readAll();
        decode(bytes, answerToKeep(url, reply, bytes));
    });
}

void PendingImage::dropWaiter(QObject *context)
{
    std::erase_if(m_waiters, [context](const Waiter &waiter) { return waiter.context == context; });
    if (!m_waiters.empty())
        return;
    // Nobody waits any more: the answer reaches no one.
    if (m_reply) {
        m_reply->disconnect(this);
        NetworkAccess::drop(m_reply);
    }
    finish();
}

void PendingImage::answer(const QImage &image)
{
    if (!image.isNull())
        memoryCache().insert(m_key, new QImage(image), costOf(image));
    // An answer may start a new load of the same address: it must not join this one.
    const std::vector<Waiter> waiters = std::move(m_waiters);
    finish();
    for (const Waiter &waiter : waiters)
        waiter.completion(image);
}

void PendingImage::finish()
{
    if (pendingImages().value(m_key) == this)
        pendingImages().remove(m_key);
    deleteLater();
}

} // namespace

bool ImageLoader::isIdle()
{
    return pendingImages().isEmpty();
}

void ImageLoader::load(const QUrl &url, QObject *context, Completion completion)
{
    if (!NetworkRules::isFetchable(url)) {
        runOnMain(context, [completion = std::move(completion)]() { completion({}); });
        return;
    }
    const QString key = url.toString(QUrl::FullyEncoded);
    if (const QImage *cached = memoryCache().object(key)) {
        runOnMain(context, [completion = std::move(completion), image = *cached]() { completion(image); });
        return;
    }
    PendingImage *&pending = pendingImages()[key];
    if (!pending) {
        pending = new PendingImage(key);
        // The network stack would revalidate a stored answer; an image at an address does not change.
        if (std::unique_ptr<QIODevice> stored{diskCache().data(url)})
            pending->decode(stored->readAll());
        else
            pending->fetch(url);
    }
    pending->addWaiter(context, std::move(completion));
}

void ImageLoader::setImage(ImageView *view, const QUrl &url, const ImageLoadOptions &options)
{
    cancel(view);
    const QString key = url.toString(QUrl::FullyEncoded);
    if (const QImage *cached = NetworkRules::isFetchable(url) ? memoryCache().object(key) : nullptr) {
        view->setImage(*cached);
        return;
    }
    view->setImage(options.placeholder);
    if (!NetworkRules::isFetchable(url))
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
