/*
 * Gives each watched reply a ReplyLimits child. The child resolves the reply's limits through
 * NetworkRules once, when it is made, so later setter changes leave it alone. A single-shot idle
 * timer restarts on each sign of data moving, a deadline timer runs once, and the announced and
 * received sizes are checked against the body limit. A breach records a reason in a dynamic
 * property and aborts the reply, and failureReason reads that reason back. Both timers stop when
 * the reply finishes.
 */
#include "platform/network/ReplyLimits.h"

#include "platform/foundation/UrlPolicy.h"
#include "platform/network/NetworkRules.h"

#include <QNetworkReply>

using namespace Qt::StringLiterals;

namespace platform {
namespace {

// Set on a reply that failed in a way the app names, so that its failure says why.
constexpr char kFailureReasonProperty[] = "failureReason";

} // namespace

ReplyLimits *ReplyLimits::watch(QNetworkReply *reply, const RequestLimits &limits)
{
    return new ReplyLimits(reply, limits);
}

ReplyLimits *ReplyLimits::of(const QNetworkReply *reply)
{
    // Only direct children are searched. A reply that was never watched gives null.
    return reply->findChild<ReplyLimits *>(QString(), Qt::FindDirectChildrenOnly);
}

ReplyLimits::ReplyLimits(QNetworkReply *reply, const RequestLimits &limits)
    : QObject(reply)
    , m_reply(reply)
    , m_idleMs(NetworkRules::idleMs(limits.idleMs))
    , m_deadlineMs(NetworkRules::deadlineMs(limits.deadlineMs))
    , m_bodyBytes(limits.heldWhole ? NetworkRules::bodyLimitBytes() : 0)
{
    // A resolved limit of 0 starts no timer and makes no connection.
    if (m_idleMs > 0) {
        m_idle.setSingleShot(true);
        connect(&m_idle, &QTimer::timeout, this, [this] {
            abort(m_reply, u"%1 timed out after %2 ms without data"_s.arg(shownAddress()).arg(m_idleMs));
        });
        // Headers, body data and upload progress each restart the idle clock, so a long upload is
        // not taken for silence.
        connect(reply, &QNetworkReply::metaDataChanged, this, &ReplyLimits::dataMoved);
        connect(reply, &QNetworkReply::readyRead, this, &ReplyLimits::dataMoved);
        connect(reply, &QNetworkReply::uploadProgress, this, &ReplyLimits::dataMoved);
        m_idle.start(m_idleMs);
    }
    if (m_deadlineMs > 0) {
        m_deadline.setSingleShot(true);
        connect(&m_deadline, &QTimer::timeout, this,
                [this] { abort(m_reply, u"%1 took longer than %2 ms"_s.arg(shownAddress()).arg(m_deadlineMs)); });
        m_deadline.start(m_deadlineMs);
    }
    if (m_bodyBytes > 0) {
        connect(reply, &QNetworkReply::metaDataChanged, this,
                [this] { checkBody(m_reply->header(QNetworkRequest::ContentLengthHeader).toLongLong()); });
        connect(reply, &QNetworkReply::downloadProgress, this, &ReplyLimits::checkBody);
    }
    // Stopping both timers keeps a late timeout from aborting a reply that has already finished.
    connect(reply, &QNetworkReply::finished, this, [this] {
        m_idle.stop();
        m_deadline.stop();
    });
}

void ReplyLimits::setReaderFull(bool full)
{
    // Only a change acts. Becoming full stops the clock, and ceasing to be full restarts it with
    // the whole idle time.
    if (std::exchange(m_readerFull, full) != full)
        dataMoved();
}

void ReplyLimits::dropDeadline()
{
    m_deadline.stop();
}

void ReplyLimits::dataMoved()
{
    // A finished reply's clock is never restarted.
    if (m_idleMs <= 0 || m_reply->isFinished())
        return;
    if (m_readerFull)
        m_idle.stop();
    else
        m_idle.start(m_idleMs);
}

// An answer held whole stays in memory until it is read: one that announces or has brought more
// than the limit ends at once.
void ReplyLimits::checkBody(qint64 received)
{
    // Strictly larger: an answer of exactly the limit passes.
    if (received > m_bodyBytes) {
        abort(m_reply, u"The answer of %1 is larger than %2 bytes"_s.arg(shownAddress()).arg(m_bodyBytes));
    }
}

QString ReplyLimits::shownAddress() const
{
    return UrlPolicy::redacted(m_reply->url());
}

void ReplyLimits::abort(QNetworkReply *reply, const QString &reason)
{
    // The reason is set before the abort, so whatever reacts to the abort already finds it.
    setFailureReason(reply, reason);
    reply->abort();
}

QString ReplyLimits::failureReason(const QNetworkReply *reply)
{
    return reply->property(kFailureReasonProperty).toString();
}

void ReplyLimits::setFailureReason(QNetworkReply *reply, const QString &reason)
{
    reply->setProperty(kFailureReasonProperty, reason);
}

} // namespace platform
