#pragma once

#include "platform/network/RequestLimits.h"

#include <QObject>
#include <QTimer>

class QNetworkReply;

namespace platform {

// Ends a reply that breaks one of its limits, as a transport failure whose reason names the limit:
// no data moving for the idle time, longer than the deadline from sending to the last byte, or an
// answer larger than the app's size limit; and marks as failed an answer whose connection closed
// before the body it announced had arrived. Every manager of NetworkAccess sets one on each reply it
// makes, from the limits its request asks for, and NetworkAccess says what each limit is. It lives as
// the reply's child, on the reply's thread, and goes with it.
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
    // Why the reply counts as failed though Qt may not say so (a limit, abort's reason, or an answer
    // cut short); empty when it does not.
    static QString abortReason(const QNetworkReply *reply);

private:
    ReplyLimits(QNetworkReply *reply, const RequestLimits &limits);
    void dataMoved();
    void checkBody(qint64 received);
    void checkWhole();
    QString shownAddress() const;

    QNetworkReply *const m_reply;
    const int m_idleMs;
    const int m_deadlineMs;
    const qint64 m_bodyBytes;
    QTimer m_idle;
    QTimer m_deadline;
    bool m_readerFull = false;
    qint64 m_received = 0; // of the body, as Qt has passed it on
};

} // namespace platform
