#pragma once

#include <QList>
#include <QNetworkCookie>
#include <QObject>
#include <QTimer>
#include <QUrl>

class QWebEngineCookieStore;

namespace platform {

// Puts cookies into a profile's store for one address's host alone, and tells once the store
// holds them all. The store takes cookies on the engine's side in its own time; a profile whose
// network has not started yet takes them only when it starts (before its first request), and
// reports nothing until then, so settled comes after a bounded wait all the same.
class CookieHandover : public QObject
{
    Q_OBJECT

public:
    static constexpr int maxWaitMs = 2000;

    CookieHandover(QWebEngineCookieStore *store, const QUrl &url, const QList<QNetworkCookie> &cookies,
                   QObject *parent);

    // Gives the cookies to the store; settled follows, at once when there are none.
    void start();

Q_SIGNALS:
    void settled();

private:
    void settle();

    QWebEngineCookieStore *const m_store;
    const QUrl m_url;
    QList<QNetworkCookie> m_unconfirmed;
    QTimer m_bound{this};
};

} // namespace platform
