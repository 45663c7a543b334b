/*
 * Hands cookies to a web engine cookie store and emits settled either when the store has reported
 * each of them added or when a single-shot timer of maxWaitMs runs out, whichever comes first.
 */
#include "platform/web/CookieHandover.h"

#include <QWebEngineCookieStore>

namespace platform {

CookieHandover::CookieHandover(QWebEngineCookieStore *store, const QUrl &url, const QList<QNetworkCookie> &cookies,
                               QObject *parent)
    : QObject(parent)
    , m_store(store)
    , m_url(url)
{
    for (QNetworkCookie cookie : cookies) {
        // Without a domain the store keeps a cookie for its address's host alone.
        cookie.setDomain({});
        m_unconfirmed.append(cookie);
    }
    m_bound.setSingleShot(true);
    connect(&m_bound, &QTimer::timeout, this, &CookieHandover::settle);
    connect(m_store, &QWebEngineCookieStore::cookieAdded, this, [this](const QNetworkCookie &added) {
        // A cookie counts as confirmed by name and value alone, so one report removes every
        // matching copy.
        m_unconfirmed.removeIf([&](const QNetworkCookie &cookie) {
            return cookie.name() == added.name() && cookie.value() == added.value();
        });
        if (m_unconfirmed.isEmpty())
            settle();
    });
}

void CookieHandover::start()
{
    if (m_unconfirmed.isEmpty())
        return settle();
    for (const QNetworkCookie &cookie : m_unconfirmed)
        m_store->setCookie(cookie, m_url);
    m_bound.start(maxWaitMs);
}

void CookieHandover::settle()
{
    m_bound.stop();
    // Cuts the cookieAdded connection, so later additions can no longer reach settle.
    m_store->disconnect(this);
    Q_EMIT settled();
}

} // namespace platform
