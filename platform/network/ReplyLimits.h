#pragma once

#include "platform/network/RequestLimits.h"

#include <QObject>
#include <QTimer>

class QNetworkReply;

namespace platform {

// Ends a reply that breaks one of its limits, as a transport failure whose reason names the limit:
// no data moving for the idle time, longer than the deadline from sending to the last byte, or an
// answer larger than the app's size limit. Every reply of NetworkAccess gets one, from the limits its
// request asks for, and NetworkRules says what each limit is. It lives as the reply's child, on the
// reply's thread, and goes with it.
class ReplyLimits : public QObject
{
    Q_OBJECT

public:
    static ReplyLimits *watch(QNetworkReply *reply, const RequestLimits &limits);
    // Those of a reply that NetworkAccess sent.
    static ReplyLimits *of(const QNetworkReply *reply);

    // A reader that holds data it cannot pass on yet (a player that is not reading, a full buffer)
    // stops the idle clock: then the reader, not the server, holds the answer up.
    void setReaderFull(bool full);
    // The reply may take as long as it lasts (a whole medium that plays as it arrives).
    void dropDeadline();

    // Ends the reply now; its failure says reason.
    static void abort(QNetworkReply *reply, const QString &reason);
    // Why the reply failed, in the app's words (a limit, abort's reason, an answer cut short or not
    // valid); empty where its error says enough, or it did not fail.
    static QString failureReason(const QNetworkReply *reply);
    // Records that reason, as the reply fails.
    static void setFailureReason(QNetworkReply *reply, const QString &reason);

private:
    ReplyLimits(QNetworkReply *reply, const RequestLimits &limits);
    void dataMoved();
    void checkBody(qint64 received);
    QString shownAddress() const;

    QNetworkReply *const m_reply;
    const int m_idleMs;
    const int m_deadlineMs;
    const qint64 m_bodyBytes;
    QTimer m_idle;
    QTimer m_deadline;
    bool m_readerFull = false;
};

} // namespace platform
