#pragma once

#include "platform/network/RequestLimits.h"

#include <QByteArray>

class QNetworkRequest;
class QUrl;

namespace platform {

// The rules every fetch of the app keeps, read in this one place by every path: http and https
// only, never a redirect (or an address a playlist names) that leaves https, the app's user agent,
// and the limits that end a request (no data moving, an overall deadline, the most an answer may
// hold; ReplyLimits enforces them). A path keeps only its own per-request choices: which limits
// apply to what it fetches, and a longer or shorter one where its service needs it.
//
// Any thread; tests change the limits.
namespace NetworkRules {

inline constexpr int defaultIdleMs = 30000;
// Two minutes: a slow link still brings the largest feed in time.
inline constexpr int defaultDeadlineMs = 120000;
inline constexpr qint64 defaultBodyLimitBytes = 32 * 1024 * 1024;

// Whether url may be fetched at all.
bool isFetchable(const QUrl &url);
// Whether an answer from `from` may send the app on to `to`, by a redirect or by naming it: only to
// an address it may fetch, and never from https to anything less safe.
bool mayLeadTo(const QUrl &from, const QUrl &to);

// The app's name as a product token, with its version when it has one.
QByteArray userAgent();

// A request for url with its own limits; the transport adds the rest as it sends it.
QNetworkRequest request(const QUrl &url, const RequestLimits &limits = {});
// The limits request asks for.
RequestLimits limitsOf(const QNetworkRequest &request);

// A request's limits: its own when it has one (0: the app's; RequestLimits::none: none), under the
// ceiling.
int idleMs(int ownMs = 0);
int deadlineMs(int ownMs = 0);
qint64 bodyLimitBytes();

// For requests made from now on: the idle limit and the deadline of requests with none of their
// own, a ceiling on every limit, their own included (0: none; tests that wait for a timeout shorten
// every path's limits this way), and the most one answer may hold.
void setIdleMs(int idleMs);
void setDeadlineMs(int deadlineMs);
void setCeilingMs(int ceilingMs);
void setBodyLimitBytes(qint64 limitBytes);

} // namespace NetworkRules

} // namespace platform
