#include "platform/av/MediaRelayServer.h"

#include "platform/av/MediaRelayConnection.h"
#include "platform/foundation/Log.h"
#include "platform/network/NetworkAccess.h"

#include <QTcpServer>
#include <QTcpSocket>

using namespace Qt::StringLiterals;

namespace platform {

MediaRelayServer::MediaRelayServer(std::shared_ptr<MediaRelayRegistry> registry, QObject *parent)
    : QObject(parent)
    , m_registry(std::move(registry))
    , m_network(new NetworkAccess(this))
    , m_server(new QTcpServer(this))
{
    // A burst of connections waits in the system's queue rather than being turned away there.
    m_server->setListenBacklogSize(maxConnections);
    connect(m_server, &QTcpServer::newConnection, this, &MediaRelayServer::accept);
}

MediaRelayServer::~MediaRelayServer()
{
    // The connections are the listening socket's: they and their fetches go before the network
    // access the fetches come through.
    delete m_server;
}

quint16 MediaRelayServer::listen()
{
    if (m_server->listen(QHostAddress::LocalHost))
        return m_server->serverPort();
    log(u"The media relay cannot listen: "_s + m_server->errorString());
    return 0;
}

void MediaRelayServer::endLease(const QString &token)
{
    for (const QPointer<MediaRelayConnection> &connection : std::as_const(m_connections)) {
        if (connection && connection->serves(token))
            connection->close();
    }
}

void MediaRelayServer::accept()
{
    while (QTcpSocket *socket = m_server->nextPendingConnection()) {
        m_connections.removeAll(nullptr);
        if (m_connections.size() >= maxConnections && !makeRoom()) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        m_connections.append(new MediaRelayConnection(socket, *m_network, m_registry));
    }
}

// Closes the oldest connection that has asked for nothing yet; false when there is none.
bool MediaRelayServer::makeRoom()
{
    for (const QPointer<MediaRelayConnection> &connection : std::as_const(m_connections)) {
        if (connection && connection->stage() == MediaRelayConnection::Stage::AwaitingFirstRequest) {
            MediaRelayConnection *closed = connection;
            m_connections.removeOne(connection);
            closed->close();
            return true;
        }
    }
    return false;
}

} // namespace platform
