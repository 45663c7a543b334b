#pragma once

#include <QtGlobal>

class QNetworkAccessManager;
class QNetworkRequest;
class QObject;
class QUrl;

namespace platform {

// How the app reaches the network, set up in this one place for every path that fetches: the HTTP
// client and its sessions, the image loader, the media relay and the radio's stream reader. Each
// gets its connections and its requests here, so that all keep the same rules: http and https
// only, never a redirect (or an address a playlist names) that leaves https, the app's user agent,
// and the limits that end a request (no data moving, an overall deadline, the most an answer may
// hold; ReplyLimits enforces them). A path keeps only its own per-request choices: which limits
// apply to what it fetches, and a longer or shorter one where its service needs it.
//
// The limits may be read on any thread; tests change them.
class NetworkAccess
{
public:
    static constexpr int defaultIdleMs = 30000;
    // Two minutes: a slow link still brings the largest feed in time.
    static constexpr int defaultDeadlineMs = 120000;
    static constexpr qint64 defaultBodyLimitBytes = 32 * 1024 * 1024;

    // A manager for the calling thread's requests (it belongs to that thread), with the app's
    // redirect rule; its replies are the caller's to delete.
    static QNetworkAccessManager *createManager(QObject *parent = nullptr);
    // A request for url as every path sends it: the user agent and the redirect rule.
    static QNetworkRequest request(const QUrl &url);

    // Whether url may be fetched at all.
    static bool isFetchable(const QUrl &url);
    // Whether an answer from `from` may send the app on to `to`, by a redirect or by naming it:
    // only to an address it may fetch, and never from https to anything less safe.
    static bool mayLeadTo(const QUrl &from, const QUrl &to);

    // A request's limits: its own when it has one (0: none of its own), under the ceiling.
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
};

} // namespace platform
