#include "platform/network/ReplyLimits.h"

#include "platform/foundation/UrlPolicy.h"
#include "platform/network/NetworkAccess.h"

#include <QNetworkReply>

using namespace Qt::StringLiterals;

namespace platform {
namespace {

// Set on a reply that this app ended, so that its failure says why.
constexpr char kAbortReasonProperty[] = "abortReason";

} // namespace

ReplyLimits *ReplyLimits::watch(QNetworkReply *reply, const RequestLimits &limits)
{
    return new ReplyLimits(reply, limits);
}

ReplyLimits *ReplyLimits::of(const QNetworkReply *reply)
{
    return reply->findChild<ReplyLimits *>(QString(), Qt::FindDirectChildrenOnly);
}

ReplyLimits::ReplyLimits(QNetworkReply *reply, const RequestLimits &limits)
    : QObject(reply)
    , m_reply(reply)
    , m_idleMs(NetworkAccess::idleMs(limits.idleMs))
    , m_deadlineMs(NetworkAccess::deadlineMs(limits.deadlineMs))
    , m_bodyBytes(limits.heldWhole ? NetworkAccess::bodyLimitBytes() : 0)
{
    if (m_idleMs > 0) {
        m_idle.setSingleShot(true);
        connect(&m_idle, &QTimer::timeout, this, [this] {
            abort(m_reply, u"%1 timed out after %2 ms without data"_s.arg(shownAddress()).arg(m_idleMs));
        });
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
    connect(reply, &QNetworkReply::downloadProgress, this, [this](qint64 received) { m_received = received; });
    connect(reply, &QNetworkReply::finished, this, [this] {
        m_idle.stop();
        m_deadline.stop();
        checkWhole();
    });
}

void ReplyLimits::setReaderFull(bool full)
{
    if (std::exchange(m_readerFull, full) != full)
        dataMoved();
}

void ReplyLimits::dropDeadline()
{
    m_deadline.stop();
}

void ReplyLimits::dataMoved()
{
    if (m_idleMs <= 0 || m_reply->isFinished())
        return;
    if (m_readerFull)
        m_idle.stop();
    else
        m_idle.start(m_idleMs);
}

// Qt keeps an answer in memory until it is read: one that announces or has brought more than the
// limit ends at once.
void ReplyLimits::checkBody(qint64 received)
{
    if (received > m_bodyBytes) {
        abort(m_reply, u"The answer of %1 is larger than %2 bytes"_s.arg(shownAddress()).arg(m_bodyBytes));
    }
}

// Qt takes a connection that closes after the head for the end of the answer, however much of the
// body its Content-Length still owes: such an answer counts as failed. The announced length counts
// the bytes as sent, so an answer that Qt has decompressed is not compared with it; nor is one that
// has no body (HEAD, 204, 304).
void ReplyLimits::checkWhole()
{
    if (m_reply->error() != QNetworkReply::NoError || !abortReason(m_reply).isEmpty()
        || m_reply->operation() == QNetworkAccessManager::HeadOperation)
        return;
    const int status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QByteArray encoding = m_reply->rawHeader("Content-Encoding").trimmed().toLower();
    const QVariant announced = m_reply->header(QNetworkRequest::ContentLengthHeader);
    if (status == 204 || status == 304 || (!encoding.isEmpty() && encoding != "identity") || !announced.isValid())
        return;
    if (m_received < announced.toLongLong()) {
        m_reply->setProperty(
            kAbortReasonProperty,
            u"The server closed the connection before the whole answer of %1 arrived"_s.arg(shownAddress()));
    }
}

QString ReplyLimits::shownAddress() const
{
    return UrlPolicy::redacted(m_reply->url());
}

void ReplyLimits::abort(QNetworkReply *reply, const QString &reason)
{
    reply->setProperty(kAbortReasonProperty, reason);
    reply->abort();
}

QString ReplyLimits::abortReason(const QNetworkReply *reply)
{
    return reply->property(kAbortReasonProperty).toString();
}

} // namespace platform
