/*
 * Keeps the app-wide fetch rules in atomics that the setters change and any thread reads. A
 * request's own limit is resolved against the app's default and the ceiling only when it is read,
 * so a change applies to requests made after it. request() stores the sender's RequestLimits on
 * the request as a user attribute, and limitsOf reads them back. A request without that attribute
 * gives default-constructed limits, which means the app's limits and a size limit.
 */
#include "platform/network/NetworkRules.h"

#include "platform/foundation/UrlPolicy.h"

#include <QCoreApplication>
#include <QNetworkRequest>
#include <QRegularExpression>
#include <QUrl>
#include <atomic>

using namespace Qt::StringLiterals;

namespace platform::NetworkRules {
namespace {

std::atomic<int> idleLimitMs = defaultIdleMs;
std::atomic<int> deadlineLimitMs = defaultDeadlineMs;
std::atomic<int> ceilingLimitMs = 0;
std::atomic<qint64> bodyLimit = defaultBodyLimitBytes;

// Where a request carries the limits its sender asked for.
constexpr auto limitsAttribute = QNetworkRequest::Attribute(QNetworkRequest::User + 1);

// A limit under the ceiling; 0 (no limit) stays 0.
int capped(int limitMs)
{
    // The ceiling is read once, so the test and the result use the same value while setCeilingMs
    // may run. With a ceiling of 5000, a limit of 30000 gives 5000 and a limit of 0 stays 0.
    const int ceilingMs = ceilingLimitMs;
    return ceilingMs > 0 && limitMs > ceilingMs ? ceilingMs : limitMs;
}

int resolved(int ownMs, int appMs)
{
    // none gives no limit and is not capped. With own 0, app 30000 and ceiling 5000, the result is
    // 5000.
    if (ownMs == RequestLimits::none)
        return 0;
    // Any own value that is not positive, other than none, takes the app's limit.
    return capped(ownMs > 0 ? ownMs : appMs);
}

} // namespace

bool isFetchable(const QUrl &url)
{
    return UrlPolicy::isWebUrl(url);
}

bool mayLeadTo(const QUrl &from, const QUrl &to)
{
    // http may lead to https or to http. https may lead only to https, so an https page that
    // redirects to http is refused.
    return isFetchable(to) && (from.scheme() != "https"_L1 || to.scheme() == "https"_L1);
}

// "Harbour News" names itself "HarbourNews". Tile servers ask every client to name itself.
QByteArray userAgent()
{
    // Compiled once. It keeps only the characters an HTTP token allows. The version is appended
    // without that filter.
    static const QRegularExpression notTokenCharacters(u"[^A-Za-z0-9!#$%&'*+.^_`|~-]"_s);
    QString product = QCoreApplication::applicationName().remove(notTokenCharacters);
    if (product.isEmpty())
        product = u"ContentApp"_s;
    if (const QString version = QCoreApplication::applicationVersion(); !version.isEmpty())
        product += u'/' + version;
    return product.toLatin1();
}

QNetworkRequest request(const QUrl &url, const RequestLimits &limits)
{
    QNetworkRequest request(url);
    request.setAttribute(limitsAttribute, QVariant::fromValue(limits));
    return request;
}

RequestLimits limitsOf(const QNetworkRequest &request)
{
    return request.attribute(limitsAttribute).value<RequestLimits>();
}

int idleMs(int ownMs)
{
    return resolved(ownMs, idleLimitMs);
}

int deadlineMs(int ownMs)
{
    return resolved(ownMs, deadlineLimitMs);
}

qint64 bodyLimitBytes()
{
    return bodyLimit;
}

void setIdleMs(int idleMs)
{
    idleLimitMs = idleMs;
}

void setDeadlineMs(int deadlineMs)
{
    deadlineLimitMs = deadlineMs;
}

void setCeilingMs(int ceilingMs)
{
    ceilingLimitMs = ceilingMs;
}

void setBodyLimitBytes(qint64 limitBytes)
{
    bodyLimit = limitBytes;
}

} // namespace platform::NetworkRules
