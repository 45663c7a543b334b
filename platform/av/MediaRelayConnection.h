#pragma once

#include <QByteArray>
#include <QObject>
#include <QTimer>
#include <QUrl>
#include <memory>

class QNetworkAccessManager;
class QNetworkReply;
class QTcpSocket;

namespace platform {

class MediaRelayRegistry;

// One connection of the media back end to the relay, on the relay's thread: reads each GET,
// fetches the entry it names with the relay's network access (certificates checked, redirects
// never to a less safe address, a byte range passed on so that seeking works) and passes the
// answer back. A playlist is rewritten on its way; anything that fails before the answer has
// started is answered 502, after it by closing the connection. Reads only as fast as the back end
// takes the bytes; gone when the connection closes.
class MediaRelayConnection : public QObject
{
    Q_OBJECT

public:
    // An upstream that moves no data for this long, while the back end waits for it, has failed.
    static constexpr int idleTimeoutMs = 30000;

    MediaRelayConnection(QTcpSocket *socket, QNetworkAccessManager &network,
                         std::shared_ptr<MediaRelayRegistry> registry);

private:
    void readRequest();
    void fetch(const QUrl &remote, const QByteArray &range);
    void answerHead();
    void pump();
    void upstreamFinished();
    void answerPlaylist();
    void answerEmpty(int status);
    void writeHead(int status, const QByteArray &reason, const QList<QPair<QByteArray, QByteArray>> &headers);
    void endAnswer();
    void dropReply();
    void fail(const QString &reason);

    QTcpSocket *const m_socket;
    QNetworkAccessManager &m_network;
    const std::shared_ptr<MediaRelayRegistry> m_registry;
    QByteArray m_request;
    QString m_token;
    bool m_keepAlive = false;
    QNetworkReply *m_reply = nullptr;
    QString m_failure; // why the relay gave the upstream up
    bool m_playlist = false;
    QByteArray m_body;        // a playlist, until it has arrived whole
    bool m_answering = false; // the head of the answer has gone out
    bool m_closeAfterAnswer = false;
    QTimer m_idle{this};
};

} // namespace platform
