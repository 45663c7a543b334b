#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <memory>

class QTcpServer;

namespace platform {

class MediaRelayConnection;
class MediaRelayRegistry;
class NetworkAccess;

// The relay's listening socket on the loopback address and its network access, on the relay's
// thread. It holds at most maxConnections connections, so that no local process can use up the
// app's descriptors: a new one takes the place of the oldest that has asked for nothing yet, and is
// turned away when every one has asked. Then each is serving, or a player's between two requests
// (only a leased address keeps a connection open), which a flood must not cut off: a newcomer that
// is a player fails to open and says so, while cutting a connection off could fail a player at
// any moment, as its next request meets the closing connection. Connections that stop asking go
// by themselves within MediaRelayConnection::requestWaitMs.
class MediaRelayServer : public QObject
{
public:
    static constexpr int maxConnections = 256;

    explicit MediaRelayServer(std::shared_ptr<MediaRelayRegistry> registry, QObject *parent = nullptr);
    // Closes every connection, with its fetch.
    ~MediaRelayServer() override;

    // The port it listens on; 0 when it could not listen.
    quint16 listen();
    // Closes every connection that serves the lease of token, which has ended.
    void endLease(const QString &token);

private:
    void accept();
    bool makeRoom();

    const std::shared_ptr<MediaRelayRegistry> m_registry;
    NetworkAccess *const m_network;
    QTcpServer *const m_server;
    QList<QPointer<MediaRelayConnection>> m_connections; // oldest first
};

} // namespace platform
