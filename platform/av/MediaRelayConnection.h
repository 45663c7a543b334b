#pragma once

#include "platform/av/MediaRelayRegistry.h"

#include <QByteArray>
#include <QFutureWatcher>
#include <QObject>
#include <QTimer>
#include <QUrl>
#include <memory>

class QNetworkReply;
class QTcpSocket;

namespace platform {

class NetworkAccess;
class ReplyLimits;

// One connection of the media back end to the relay, on the relay's thread: reads each GET,
// fetches the entry it names with the app's network access (its schemes, redirects and limits; a
// byte range passed on so that seeking works) and passes the answer back. A playlist is rewritten
// on the background pool, so that a large one holds no other player up; anything that fails before
// the answer has started is answered 502, after it by closing the connection. An answer without a
// length goes on in chunks, so that the back end tells one cut short (no closing chunk) from one
// that came whole. Reads only as fast as the back end takes the bytes; gone when the connection
// closes.
//
// What is fetched ends by the app's idle limit while the back end waits for it, and playlists and
// what they name by its deadline too; a whole medium streams as long as it lasts. A connection that
// has sent no whole request within requestWaitMs (after it opened, or between two requests) is
// closed: the relay keeps no connection it does not serve. Only a request for a leased address
// keeps the connection open after its answer, so a connection between two requests is a player's.
class MediaRelayConnection : public QObject
{
    Q_OBJECT

public:
    static constexpr int requestWaitMs = 5000;

    // Where the connection is in the back end's requests, which it answers one at a time.
    enum class Stage {
        AwaitingFirstRequest, // open, and has asked for nothing yet
        Fetching,             // a request is fetched, and nothing answered yet
        ReadingPlaylist,      // the answer is a playlist, held until it has arrived whole
        RewritingPlaylist,    // on the background pool
        Streaming,            // the answer's head has gone out, and its body follows as it arrives
        AwaitingNextRequest,  // kept open after an answer
        Closing,
    };

    MediaRelayConnection(QTcpSocket *socket, NetworkAccess &network, std::shared_ptr<MediaRelayRegistry> registry);

    Stage stage() const { return m_stage; }
    // Whether the last request it read is for an address of the lease of token.
    bool serves(const QString &token) const { return m_entry.token == token; }
    // Closes the connection and its fetch at once.
    void close();

private:
    struct RewrittenPlaylist
    {
        QByteArray text;
        QString failure;       // why the playlist is not passed on; empty when it is
        qsizetype refused = 0; // addresses it names that are not fetched
    };

    // Moves on to stage, and waits requestWaitMs for a request in either stage that awaits one.
    void enter(Stage stage);
    void readRequest();
    void fetch(const QUrl &remote, const QByteArray &range);
    void answerHead();
    void pump();
    void upstreamFinished();
    void rewritePlaylist();
    void answerPlaylist(const RewrittenPlaylist &playlist);
    void answerEmpty(int status);
    void writeHead(int status, const QByteArray &reason, const QList<QPair<QByteArray, QByteArray>> &headers);
    void endAnswer();
    void dropReply();

    static RewrittenPlaylist rewritten(const std::shared_ptr<MediaRelayRegistry> &registry,
                                       const MediaRelayRegistry::Entry &entry, const QUrl &from,
                                       const QByteArray &body);

    QTcpSocket *const m_socket;
    NetworkAccess &m_network;
    const std::shared_ptr<MediaRelayRegistry> m_registry;
    QByteArray m_request;
    MediaRelayRegistry::Entry m_entry;
    Stage m_stage = Stage::AwaitingFirstRequest;
    bool m_keepAlive = false;
    bool m_speaksChunks = false; // the back end asked in HTTP/1.1
    // The answer goes on in chunks: its upstream gave no length, and only the closing chunk tells the
    // back end that it has come whole, not cut short.
    bool m_chunked = false;
    QNetworkReply *m_reply = nullptr;
    ReplyLimits *m_limits = nullptr; // the reply's
    QByteArray m_body;               // a playlist, until it has arrived whole
    QUrl m_playlistAddress;          // where it came from, after redirects
    QByteArray m_playlistType;
    QFutureWatcher<RewrittenPlaylist> m_rewriting;
    bool m_closeAfterAnswer = false;
    QTimer m_requestWait{this};
};

} // namespace platform
