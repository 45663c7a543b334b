#include "platform/network/NetworkAccess.h"

#include "platform/foundation/UrlPolicy.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QNetworkRequest>
#include <QRegularExpression>
#include <atomic>

using namespace Qt::StringLiterals;

namespace platform {
namespace {

std::atomic<int> idleLimitMs = NetworkAccess::defaultIdleMs;
std::atomic<int> deadlineLimitMs = NetworkAccess::defaultDeadlineMs;
std::atomic<int> ceilingLimitMs = 0;
std::atomic<qint64> bodyLimit = NetworkAccess::defaultBodyLimitBytes;

// A limit under the ceiling; 0 (no limit) stays 0.
int capped(int limitMs)
{
    const int ceilingMs = ceilingLimitMs;
    return ceilingMs > 0 && limitMs > ceilingMs ? ceilingMs : limitMs;
}

// The app's name as a product token ("Harbour News" names itself "HarbourNews"), with its version
// when it has one. Tile servers ask every client to name itself.
QByteArray userAgent()
{
    static const QRegularExpression notTokenCharacters(u"[^A-Za-z0-9!#$%&'*+.^_`|~-]"_s);
    QString product = QCoreApplication::applicationName().remove(notTokenCharacters);
    if (product.isEmpty())
        product = u"ContentApp"_s;
    if (const QString version = QCoreApplication::applicationVersion(); !version.isEmpty())
        product += u'/' + version;
    return product.toLatin1();
}

} // namespace

QNetworkAccessManager *NetworkAccess::createManager(QObject *parent)
{
    auto *manager = new QNetworkAccessManager(parent);
    manager->setAutoDeleteReplies(false);
    manager->setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
    // The idle limit is ReplyLimits', which knows when a slow reader, not the server, holds data up.
    manager->setTransferTimeout(0);
    return manager;
}

QNetworkRequest NetworkAccess::request(const QUrl &url)
{
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::UserAgentHeader, userAgent());
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    return request;
}

bool NetworkAccess::isFetchable(const QUrl &url)
{
    return UrlPolicy::isWebUrl(url);
}

bool NetworkAccess::mayLeadTo(const QUrl &from, const QUrl &to)
{
    return isFetchable(to) && (from.scheme() != "https"_L1 || to.scheme() == "https"_L1);
}

int NetworkAccess::idleMs(int ownMs)
{
    return capped(ownMs > 0 ? ownMs : idleLimitMs.load());
}

int NetworkAccess::deadlineMs(int ownMs)
{
    return capped(ownMs > 0 ? ownMs : deadlineLimitMs.load());
}

qint64 NetworkAccess::bodyLimitBytes()
{
    return bodyLimit;
}

void NetworkAccess::setIdleMs(int idleMs)
{
    idleLimitMs = idleMs;
}

void NetworkAccess::setDeadlineMs(int deadlineMs)
{
    deadlineLimitMs = deadlineMs;
}

void NetworkAccess::setCeilingMs(int ceilingMs)
{
    ceilingLimitMs = ceilingMs;
}

void NetworkAccess::setBodyLimitBytes(qint64 limitBytes)
{
    bodyLimit = limitBytes;
}

} // namespace platform
