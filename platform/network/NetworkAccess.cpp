/*
 * Gives each path its own access with its own cookie jar, which the access owns. get and post make
 * each request a TransferReply that is the access's child until the caller takes it.
 * forApplication makes a new access on every call and keeps it in a list, which is deleted at the
 * NetworkAccesses exit stage.
 */
#include "platform/network/NetworkAccess.h"

#include "platform/foundation/ApplicationExit.h"
#include "platform/network/TransferReply.h"

#include <QCoreApplication>
#include <QList>
#include <QNetworkCookieJar>
#include <QNetworkRequest>
#include <QThread>
#include <algorithm>
#include <utility>

namespace platform {
namespace {

// The accesses that serve the whole application; on its thread alone.
QList<NetworkAccess *> applicationAccesses;

void endApplicationAccesses()
{
    // The list is emptied before the deletion, so a later forApplication starts a new list and
    // registers the exit hook again.
    qDeleteAll(std::exchange(applicationAccesses, {}));
}

} // namespace

NetworkAccess &NetworkAccess::forApplication()
{
    Q_ASSERT_X(QThread::currentThread() == qApp->thread(), "NetworkAccess", "made off the application's thread");
    // The hook is registered only when the list is empty: on the first call, or on the first call
    // after the hook has run.
    if (applicationAccesses.isEmpty())
        atApplicationExit(ExitStage::NetworkAccesses, endApplicationAccesses);
    return *applicationAccesses.emplace_back(new NetworkAccess);
}

NetworkAccess::NetworkAccess(QObject *parent)
    : NetworkAccess(new QNetworkCookieJar, parent)
{
}

NetworkAccess::NetworkAccess(QNetworkCookieJar *jar, QObject *parent)
    : QObject(parent)
    , m_cookieJar(jar)
{
    // Parenting the jar ties its life to the access; the destructor body runs before Qt deletes
    // the children, so the replies go first.
    jar->setParent(this);
}

NetworkAccess::~NetworkAccess()
{
    // Before the jar, which they would still read.
    qDeleteAll(findChildren<QNetworkReply *>(Qt::FindDirectChildrenOnly));
}

QNetworkReply *NetworkAccess::get(const QNetworkRequest &request)
{
    Q_ASSERT_X(QThread::currentThread() == thread(), "NetworkAccess", "used off its thread");
    return new TransferReply(QNetworkAccessManager::GetOperation, request, {}, m_cookieJar, this);
}

QNetworkReply *NetworkAccess::post(const QNetworkRequest &request, const QByteArray &body)
{
    Q_ASSERT_X(QThread::currentThread() == thread(), "NetworkAccess", "used off its thread");
    return new TransferReply(QNetworkAccessManager::PostOperation, request, body, m_cookieJar, this);
}

bool NetworkAccess::hasRequestsInFlight() const
{
    const QList<QNetworkReply *> replies = findChildren<QNetworkReply *>(Qt::FindDirectChildrenOnly);
    // Only direct children count, so a reply that its caller has reparented no longer counts as in
    // flight.
    return std::any_of(replies.begin(), replies.end(), [](const QNetworkReply *reply) { return reply->isRunning(); });
}

void NetworkAccess::drop(QNetworkReply *reply)
{
    // abort stops the transfer now; deletion waits for the event loop, in case the reply is inside
    // one of its own signals.
    reply->abort();
    reply->deleteLater();
}

} // namespace platform
