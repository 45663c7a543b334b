#include "platform/network/OriginManager.h"

#include "platform/foundation/UrlPolicy.h"
#include "platform/network/NetworkAccess.h"
#include "platform/network/ReplyLimits.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QNetworkCookieJar>
#include <QNetworkReply>
#include <QThreadPool>
#include <QTimer>
#include <mutex>

using namespace Qt::StringLiterals;

namespace platform {
namespace {

// The answer to a request for an address the app never fetches: nothing is read there, and it fails
// in a later turn as an unknown protocol would.
class RefusedReply : public QNetworkReply
{
public:
    RefusedReply(QNetworkAccessManager::Operation operation, const QNetworkRequest &request, QObject *parent)
        : QNetworkReply(parent)
    {
        setRequest(request);
        setUrl(request.url());
        setOperation(operation);
        setError(ProtocolUnknownError, u"Unsupported URL: "_s + UrlPolicy::redacted(request.url()));
        open(QIODevice::ReadOnly);
        QMetaObject::invokeMethod(
            this,
            [this] {
                setFinished(true);
                Q_EMIT errorOccurred(error());
                Q_EMIT finished();
            },
            Qt::QueuedConnection);
    }

    void abort() override { }

protected:
    qint64 readData(char *, qint64) override { return -1; }
};

// Where managers end while the application lives, each on a thread of its own, since Qt's
// destructor may wait there for a network thread that an answer holds.
constexpr int endingThreads = 8;
std::mutex endingMutex;
QThreadPool *endingPool = nullptr;
bool applicationGone = false;

void waitForEndings()
{
    QThreadPool *pool = nullptr;
    {
        const std::lock_guard lock(endingMutex);
        applicationGone = true;
        pool = std::exchange(endingPool, nullptr);
    }
    delete pool; // once what was handed to it has ended
}

// Deletes manager on a thread of the ending pool; false once the application is going.
bool endElsewhere(QObject *manager)
{
    const std::lock_guard lock(endingMutex);
    if (applicationGone)
        return false;
    if (!endingPool) {
        endingPool = new QThreadPool;
        endingPool->setMaxThreadCount(endingThreads);
        qAddPostRoutine(waitForEndings);
    }
    // No thread's events reach it any more; it may be deleted on any.
    manager->moveToThread(nullptr);
    endingPool->start([manager] { delete manager; });
    return true;
}

} // namespace

OriginManager::OriginManager(QNetworkCookieJar *jar, std::function<void()> expired)
    : m_expired(std::move(expired))
{
    setAutoDeleteReplies(false);
    // ReplyLimits keeps the idle limit: it knows when a slow reader, not the server, holds data up.
    setTransferTimeout(0);
    QObject *owner = jar->parent();
    setCookieJar(jar); // which makes it the manager's child
    jar->setParent(owner);
    m_idle.start();
}

bool OriginManager::isIdleFor(qint64 ms) const
{
    return m_replies.isEmpty() && m_idle.hasExpired(ms);
}

QNetworkReply *OriginManager::createRequest(Operation operation, const QNetworkRequest &request, QIODevice *body)
{
    QNetworkReply *reply = nullptr;
    if (NetworkAccess::isFetchable(request.url())) {
        const QNetworkRequest ruled = NetworkAccess::withRules(request);
        reply = QNetworkAccessManager::createRequest(operation, ruled, body);
        ReplyLimits::watch(reply, NetworkAccess::limitsOf(ruled));
    } else {
        reply = new RefusedReply(operation, request, this);
    }
    follow(reply);
    return reply;
}

void OriginManager::follow(QNetworkReply *reply)
{
    m_replies.insert(reply, {});
    // Each of these comes from the network thread.
    const auto begun = [this, reply] { m_replies[reply].begun = true; };
    connect(reply, &QNetworkReply::socketStartedConnecting, begun);
    connect(reply, &QNetworkReply::requestSent, begun);
    connect(reply, &QNetworkReply::metaDataChanged, begun);
    connect(reply, &QNetworkReply::readyRead, begun);
    connect(reply, &QNetworkReply::finished, [this, reply] {
        Progress &progress = m_replies[reply];
        progress.ended = true;
        if (progress.begun && reply->error() == QNetworkReply::OperationCanceledError)
            expire();
    });
    connect(reply, &QObject::destroyed, [this](QObject *gone) { forget(gone); });
}

// The manager may end here: nothing of it is used after.
void OriginManager::forget(const QObject *reply)
{
    const Progress progress = m_replies.take(reply);
    if (m_replies.isEmpty())
        m_idle.start();
    if (m_released) {
        if (m_replies.isEmpty())
            end();
    } else if (progress.begun && !progress.ended) {
        expire();
    }
}

void OriginManager::expire()
{
    // Once released, its access may be gone.
    if (!m_released)
        m_expired();
}

void OriginManager::drop(QNetworkReply *reply)
{
    connect(reply, &QNetworkReply::finished, reply, &QObject::deleteLater);
    if (reply->isFinished())
        reply->deleteLater();
    else if (!m_replies.value(reply).begun)
        reply->abort(); // it holds nothing yet
    else
        QTimer::singleShot(dropGraceMs, reply, &QNetworkReply::abort);
}

void OriginManager::release()
{
    m_released = true;
    if (m_replies.isEmpty())
        end();
}

void OriginManager::end()
{
    if (!endElsewhere(this))
        delete this;
}

} // namespace platform
