#pragma once

#include "platform/network/RequestLimits.h"

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QString>
#include <QTimer>

class QNetworkCookieJar;
class QNetworkReply;
class QNetworkRequest;
class QUrl;

namespace platform {

class OriginManager;

// How the app reaches the network, set up in this one place for every path that fetches: the HTTP
// client and each of its sessions, the image loader, the media relay and the radio's stream reader
// each send their requests through a NetworkAccess of their own. Its managers keep the same rules
// for all, applied as each request is sent, so no path can leave one out: http and https only,
// never a redirect (or an address a playlist names) that leaves https, the app's user agent, and the
// limits that end a request (no data moving, an overall deadline, the most an answer may hold;
// ReplyLimits enforces them). A path keeps only its own per-request choices: which limits apply to
// what it fetches, and a longer or shorter one where its service needs it.
//
// Each origin's requests go through a manager of their own, and so through a network thread of
// their own: an answer that holds its thread (see OriginManager) stalls no other origin, and once
// the app has ended it, the next request to its origin goes through a fresh manager. A manager left
// without requests for a while goes.
//
// An access and its replies belong to the thread that made it. The limits may be read on any
// thread; tests change them.
class NetworkAccess : public QObject
{
public:
    static constexpr int defaultIdleMs = 30000;
    // Two minutes: a slow link still brings the largest feed in time.
    static constexpr int defaultDeadlineMs = 120000;
    static constexpr qint64 defaultBodyLimitBytes = 32 * 1024 * 1024;
    // Qt keeps an idle connection for two minutes: an idle manager holds nothing after that.
    static constexpr int idleManagerLifetimeMs = 120000;

    explicit NetworkAccess(QObject *parent = nullptr);
    // One whose requests carry and keep the cookies of jar, which it takes.
    explicit NetworkAccess(QNetworkCookieJar *jar, QObject *parent = nullptr);
    // Its replies end with it, but for those their callers have taken.
    ~NetworkAccess() override;

    // An access that serves the whole application, on its thread. It ends while the application
    // still exists, at its stage of the app's exit (ApplicationExit): as a child of the application
    // it would end only after the application had gone, when Qt no longer frees the connections its
    // network threads hold.
    static NetworkAccess &forApplication();

    // Sends request through the manager of its origin. The reply is the access's child until its
    // caller deletes it, drops it or takes it; the caller never disconnects it from everything, as
    // its manager follows it.
    QNetworkReply *get(const QNetworkRequest &request);
    QNetworkReply *post(const QNetworkRequest &request, const QByteArray &body);

    // Whether a reply it sent, and still holds, has not finished yet.
    bool hasRequestsInFlight() const;

    // A request for url with its own limits; the managers add the rest as they send it.
    static QNetworkRequest request(const QUrl &url, const RequestLimits &limits = {});
    // The limits request asks for.
    static RequestLimits limitsOf(const QNetworkRequest &request);
    // request as every manager sends it: with the app's user agent and its redirect rule.
    static QNetworkRequest withRules(const QNetworkRequest &request);
    // Lets go of a reply whose caller listens to it no more; it is deleted once it has ended.
    static void drop(QNetworkReply *reply);

    // Whether url may be fetched at all.
    static bool isFetchable(const QUrl &url);
    // Whether an answer from `from` may send the app on to `to`, by a redirect or by naming it:
    // only to an address it may fetch, and never from https to anything less safe.
    static bool mayLeadTo(const QUrl &from, const QUrl &to);

    // A request's limits: its own when it has one (0: the app's; RequestLimits::none: none), under
    // the ceiling.
    static int idleMs(int ownMs = 0);
    static int deadlineMs(int ownMs = 0);
    static qint64 bodyLimitBytes();

    // For requests made from now on: the idle limit and the deadline of requests with none of
    // their own, a ceiling on every limit, their own included (0: none; tests that wait for a
    // timeout shorten every path's limits this way), and the most one answer may hold.
    static void setIdleMs(int idleMs);
    static void setDeadlineMs(int deadlineMs);
    static void setCeilingMs(int ceilingMs);
    static void setBodyLimitBytes(qint64 limitBytes);

private:
    OriginManager &managerFor(const QUrl &url);
    QNetworkReply *sent(QNetworkReply *reply);
    // Hands the origin's manager out no more.
    void retire(const QString &origin);

    QNetworkCookieJar *const m_cookieJar;
    QHash<QString, OriginManager *> m_managers; // by origin, those still handed out
    QTimer m_sweep{this};                       // retires the managers left idle
};

} // namespace platform
