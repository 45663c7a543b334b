#include "platform/network/NetworkAccess.h"

#include "platform/foundation/ApplicationExit.h"
#include "platform/foundation/UrlPolicy.h"
#include "platform/network/OriginManager.h"

#include <QCoreApplication>
#include <QList>
#include <QNetworkCookieJar>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRegularExpression>
#include <QThread>
#include <algorithm>
#include <atomic>
#include <utility>

using namespace Qt::StringLiterals;

namespace platform {
namespace {

std::atomic<int> idleLimitMs = NetworkAccess::defaultIdleMs;
std::atomic<int> deadlineLimitMs = NetworkAccess::defaultDeadlineMs;
std::atomic<int> ceilingLimitMs = 0;
std::atomic<qint64> bodyLimit = NetworkAccess::defaultBodyLimitBytes;

// Where a request carries the limits its sender asked for.
constexpr auto limitsAttribute = QNetworkRequest::Attribute(QNetworkRequest::User + 1);

// A limit under the ceiling; 0 (no limit) stays 0.
int capped(int limitMs)
{
    const int ceilingMs = ceilingLimitMs;
    return ceilingMs > 0 && limitMs > ceilingMs ? ceilingMs : limitMs;
}

int resolved(int ownMs, int appMs)
{
    if (ownMs == RequestLimits::none)
        return 0;
    return capped(ownMs > 0 ? ownMs : appMs);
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

// Scheme, host and port, an absent port counting as its scheme's default.
QString originOf(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    return u"%1://%2:%3"_s.arg(scheme, url.host(), QString::number(url.port(scheme == "https"_L1 ? 443 : 80)));
}

// The accesses that serve the whole application; on its thread alone.
QList<NetworkAccess *> applicationAccesses;

void endApplicationAccesses()
{
    qDeleteAll(std::exchange(applicationAccesses, {}));
}

} // namespace

NetworkAccess &NetworkAccess::forApplication()
{
    Q_ASSERT_X(QThread::currentThread() == qApp->thread(), "NetworkAccess", "made off the application's thread");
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
    jar->setParent(this);
    m_sweep.setInterval(idleManagerLifetimeMs);
    connect(&m_sweep, &QTimer::timeout, this, [this] {
        for (const QString &origin : m_managers.keys()) {
            if (m_managers.value(origin)->isIdleFor(idleManagerLifetimeMs))
                retire(origin);
        }
    });
}

NetworkAccess::~NetworkAccess()
{
    const QList<OriginManager *> managers = m_managers.values();
    m_managers.clear();
    qDeleteAll(findChildren<QNetworkReply *>(Qt::FindDirectChildrenOnly));
    for (OriginManager *manager : managers)
        manager->release();
}

QNetworkReply *NetworkAccess::get(const QNetworkRequest &request)
{
    return sent(managerFor(request.url()).get(request));
}

QNetworkReply *NetworkAccess::post(const QNetworkRequest &request, const QByteArray &body)
{
    return sent(managerFor(request.url()).post(request, body));
}

OriginManager &NetworkAccess::managerFor(const QUrl &url)
{
    Q_ASSERT_X(QThread::currentThread() == thread(), "NetworkAccess", "used off its thread");
    OriginManager *&manager = m_managers[originOf(url)];
    if (!manager) {
        manager = new OriginManager(m_cookieJar, [this, origin = originOf(url)] { retire(origin); });
        m_sweep.start();
    }
    return *manager;
}

void NetworkAccess::retire(const QString &origin)
{
    if (OriginManager *manager = m_managers.take(origin))
        manager->release();
    if (m_managers.isEmpty())
        m_sweep.stop();
}

// The access owns what it sent, not the manager: a manager ends on another thread, where its
// children would go along, while the access's transfers end with the access.
QNetworkReply *NetworkAccess::sent(QNetworkReply *reply)
{
    reply->setParent(this);
    return reply;
}

bool NetworkAccess::hasRequestsInFlight() const
{
    const QList<QNetworkReply *> replies = findChildren<QNetworkReply *>(Qt::FindDirectChildrenOnly);
    return std::any_of(replies.begin(), replies.end(), [](const QNetworkReply *reply) { return reply->isRunning(); });
}

QNetworkRequest NetworkAccess::request(const QUrl &url, const RequestLimits &limits)
{
    QNetworkRequest request(url);
    request.setAttribute(limitsAttribute, QVariant::fromValue(limits));
    return request;
}

RequestLimits NetworkAccess::limitsOf(const QNetworkRequest &request)
{
    return request.attribute(limitsAttribute).value<RequestLimits>();
}

QNetworkRequest NetworkAccess::withRules(const QNetworkRequest &request)
{
    QNetworkRequest ruled(request);
    ruled.setHeader(QNetworkRequest::UserAgentHeader, userAgent());
    // Every other rule a request may ask for is stricter: none followed, its own origin only, or its
    // sender verifying each redirect.
    if (!ruled.attribute(QNetworkRequest::RedirectPolicyAttribute).isValid())
        ruled.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    return ruled;
}

void NetworkAccess::drop(QNetworkReply *reply)
{
    auto *manager = dynamic_cast<OriginManager *>(reply->manager());
    Q_ASSERT_X(manager, "NetworkAccess::drop", "the reply was not sent through a NetworkAccess");
    manager->drop(reply);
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
    return resolved(ownMs, idleLimitMs);
}

int NetworkAccess::deadlineMs(int ownMs)
{
    return resolved(ownMs, deadlineLimitMs);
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
