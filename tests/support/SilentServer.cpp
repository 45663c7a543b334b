#include "SilentServer.h"

#include "LoopbackListener.h"

#include <atomic>
#include <cerrno>
#include <poll.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// How often the server looks whether it is to stop.
constexpr int stopCheckMs = 20;

struct Client
{
    int socket = -1;
    QByteArray request; // until its head has come whole
};

} // namespace

struct SilentServer::State
{
    Ending ending = Ending::Hold;
    int listener = -1;
    quint16 port = 0;
    std::thread thread;
    std::atomic<bool> stopping = false;
    std::atomic<int> requests = 0;
    std::atomic<int> open = 0;
    std::vector<Client> clients; // the server's thread's alone

    void run();
    void accept();
    // Reads what the client sent; false once the connection is to close: the client closed it, or
    // its request came whole and the server hangs up on it.
    bool read(Client &client);
    // Whether the connection stays open now that its request has come whole.
    bool staysOpen(const Client &client) const;
};

SilentServer::SilentServer(Ending ending)
    : d(std::make_unique<State>())
{
    d->ending = ending;
    d->listener = listenOnLoopback(d->port, 64, "silent server");
    // The connections it hung up on linger a while on its port. Marked as the fixture server marks
    // its own, they let one take the port over: the server that starts answering there.
    const int shared = 1;
    setsockopt(d->listener, SOL_SOCKET, SO_REUSEPORT, &shared, sizeof shared);
    d->thread = std::thread([state = d.get()] { state->run(); });
}

SilentServer::~SilentServer()
{
    d->stopping = true;
    d->thread.join();
}

QUrl SilentServer::url(const QString &pathAndQuery) const
{
    return QUrl(u"http://127.0.0.1:%1"_s.arg(d->port) + pathAndQuery);
}

int SilentServer::requests() const
{
    return d->requests;
}

int SilentServer::openConnections() const
{
    return d->open;
}

void SilentServer::State::run()
{
    while (!stopping) {
        std::vector<pollfd> watched{{listener, POLLIN, 0}};
        for (const Client &client : clients)
            watched.push_back({client.socket, POLLIN, 0});
        if (poll(watched.data(), watched.size(), stopCheckMs) <= 0)
            continue;
        for (std::size_t index = 0; index < clients.size(); ++index) {
            if (watched[index + 1].revents != 0 && !read(clients[index])) {
                close(clients[index].socket);
                clients[index].socket = -1;
                --open;
            }
        }
        std::erase_if(clients, [](const Client &client) { return client.socket < 0; });
        if (watched.front().revents & POLLIN)
            accept();
    }
    close(listener);
    for (const Client &client : clients)
        close(client.socket);
}

void SilentServer::State::accept()
{
    acceptEach(listener, [this](int socket) {
        clients.push_back({socket, {}});
        ++open;
    });
}

bool SilentServer::State::read(Client &client)
{
    char buffer[16 * 1024];
    const ssize_t count = recv(client.socket, buffer, sizeof buffer, 0);
    if (count == 0 || (count < 0 && errno != EAGAIN))
        return false;
    if (count > 0 && !client.request.contains("\r\n\r\n")) {
        client.request.append(buffer, count);
        if (client.request.contains("\r\n\r\n")) {
            ++requests;
            return staysOpen(client);
        }
    }
    return true;
}

bool SilentServer::State::staysOpen(const Client &client) const
{
    if (ending == Ending::Reset) {
        // Closed with no time to linger, the connection ends with a reset instead of its orderly end.
        const linger abort{1, 0};
        setsockopt(client.socket, SOL_SOCKET, SO_LINGER, &abort, sizeof abort);
    }
    return ending == Ending::Hold;
}
