#pragma once

#include "platform/network/Transfer.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QUrl>
#include <memory>

class QNetworkCookieJar;

namespace platform {

// The answer to one request as NetworkAccess sends it: a QNetworkReply carried by the transfer
// thread, which belongs to the thread that made it and tells its news in that thread's loop. It
// follows redirects by the request's policy and the app's rules (NetworkRules), sends and keeps the
// cookies of its access's jar, undoes a gzip or deflate encoding unless its sender asked for one
// itself, and takes no more of its answer than its read buffer holds. Every answer that ends short
// of its body fails, compressed or not. Aborted or deleted before its answer has ended, it closes
// its connection at once.
class TransferReply : public QNetworkReply
{
public:
    TransferReply(QNetworkAccessManager::Operation operation, const QNetworkRequest &request, QByteArray body,
                  QNetworkCookieJar *jar, QObject *parent);
    ~TransferReply() override;

    void abort() override;
    void setReadBufferSize(qint64 size) override;
    bool isSequential() const override { return true; }
    qint64 bytesAvailable() const override;

protected:
    qint64 readData(char *data, qint64 maxSize) override;

private:
    // Sends the exchange for the current address.
    void send();
    void takeNews();
    void applyHead(const Transfer::Head &head);
    void keepCookies(const Transfer::Headers &headers);
    // Follows the redirect the answer's head names, once its sender allows it where the request asks
    // so, or fails where the rules forbid it.
    void redirect();
    void follow();
    void fail(NetworkError error, const QString &reason);
    void finish();
    // Lets go of the exchange under way, which closes its connection unless its answer has ended.
    void endTransfer();
    // Goes on with an answer held back for want of room, once its reader has made some.
    void resumeIfRoom();

    QByteArray m_verb;
    QByteArray m_body;
    const QPointer<QNetworkCookieJar> m_jar;
    std::shared_ptr<Transfer> m_transfer;
    bool m_transferEnded = false;
    qint64 m_readLimit = 0;
    qint64 m_received = 0;
    qint64 m_sent = 0;
    int m_redirectsLeft;
    // The current exchange's answer is a redirect, whose body nobody reads.
    bool m_following = false;
    Transfer::Head m_redirectHead;
    QUrl m_redirectTarget; // until it is followed
};

} // namespace platform
