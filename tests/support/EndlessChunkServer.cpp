#include "EndlessChunkServer.h"

#include "LoopbackListener.h"

#include <atomic>
#include <cerrno>
#include <mutex>
#include <optional>
#include <poll.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// How often the server looks whether it is to stop.
constexpr int stopCheckMs = 20;
// What one write offers of the extension that never ends.
const QByteArray extension(64 * 1024, 'e');

// What one connection is owed.
struct Client
{
    int socket = -1;
    QByteArray request; // until its head has come whole
    bool answering = false;
    QByteArray pending;   // what is still to be sent
    bool endless = false; // after pending, the extension goes on
};

} // namespace

struct EndlessChunkServer::State
{
    int listener = -1;
    quint16 port = 0;
    std::thread thread;
    std::atomic<bool> stopping = false;
    std::atomic<int> endless = 0;
    std::atomic<int> connected = 0;
    std::mutex mutex;
    std::optional<std::pair<QByteArray, QByteArray>> normalAnswer; // body and type
    std::vector<Client> clients;                                   // the server's thread's alone

    void run();
    void accept();
    bool serve(Client &client, short events);
    void answer(Client &client);
};

EndlessChunkServer::EndlessChunkServer()
    : d(std::make_unique<State>())
{
    d->listener = listenOnLoopback(d->port, 16, "endless chunk server");
    d->thread = std::thread([state = d.get()] { state->run(); });
}

EndlessChunkServer::~EndlessChunkServer()
{
    stop();
}

QString EndlessChunkServer::base() const
{
    return u"http://127.0.0.1:%1"_s.arg(d->port);
}

QUrl EndlessChunkServer::url(const QString &pathAndQuery) const
{
    return QUrl(base() + pathAndQuery);
}

void EndlessChunkServer::answerNormally(const QByteArray &body, const QByteArray &contentType)
{
    const std::lock_guard lock(d->mutex);
    d->normalAnswer = {body, contentType};
}

int EndlessChunkServer::endlessAnswers() const
{
    return d->endless;
}

int EndlessChunkServer::openConnections() const
{
    return d->connected;
}

void EndlessChunkServer::stop()
{
    d->stopping = true;
    if (d->thread.joinable())
        d->thread.join();
}

void EndlessChunkServer::State::run()
{
    while (!stopping) {
        std::vector<pollfd> watched{{listener, POLLIN, 0}};
        for (const Client &client : clients)
            watched.push_back({client.socket, short(POLLIN | (client.answering ? POLLOUT : 0)), 0});
        if (poll(watched.data(), watched.size(), stopCheckMs) <= 0)
            continue;
        for (std::size_t index = 0; index < clients.size(); ++index) {
            if (!serve(clients[index], watched[index + 1].revents)) {
                close(clients[index].socket);
                clients[index].socket = -1;
            }
        }
        std::erase_if(clients, [](const Client &client) { return client.socket < 0; });
        if (watched.front().revents & POLLIN)
            accept();
        connected = int(clients.size());
    }
    // A client that tries again is refused. Each connection is reset rather than closed, so that what
    // is still buffered on the way is thrown away: a client's thread reading it a byte at a time would
    // otherwise go on reading long after the server has gone.
    close(listener);
    const linger reset{1, 0};
    for (const Client &client : clients) {
        setsockopt(client.socket, SOL_SOCKET, SO_LINGER, &reset, sizeof reset);
        close(client.socket);
    }
    clients.clear();
    connected = 0;
}

void EndlessChunkServer::State::accept()
{
    acceptEach(listener, [this](int socket) {
        Client client;
        client.socket = socket;
        clients.push_back(std::move(client));
    });
}

// Reads what the client sends and sends what it is owed; false once the connection is done.
bool EndlessChunkServer::State::serve(Client &client, short events)
{
    if (events & (POLLERR | POLLHUP | POLLNVAL))
        return false;
    if (events & POLLIN) {
        char buffer[16 * 1024];
        const ssize_t count = recv(client.socket, buffer, sizeof buffer, 0);
        if (count == 0 || (count < 0 && errno != EAGAIN))
            return false;
        if (count > 0 && !client.answering) {
            client.request.append(buffer, count);
            if (client.request.contains("\r\n\r\n"))
                answer(client);
        }
    }
    if ((events & POLLOUT) && client.answering) {
        const QByteArray &next = client.pending.isEmpty() ? extension : client.pending;
        const ssize_t sent = send(client.socket, next.constData(), next.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
        if (sent < 0)
            return errno == EAGAIN;
        if (!client.pending.isEmpty())
            client.pending.remove(0, sent);
        if (client.pending.isEmpty() && !client.endless) {
            shutdown(client.socket, SHUT_WR);
            return false;
        }
    }
    return true;
}

void EndlessChunkServer::State::answer(Client &client)
{
    client.answering = true;
    const std::lock_guard lock(mutex);
    if (normalAnswer) {
        const auto &[body, type] = *normalAnswer;
        client.pending = "HTTP/1.1 200 OK\r\nContent-Type: " + type + "\r\nContent-Length: "
                         + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
        return;
    }
    client.pending = "HTTP/1.1 200 OK\r\nContent-Type: application/octet-stream\r\n"
                     "Transfer-Encoding: chunked\r\n\r\n1;";
    client.endless = true;
    ++endless;
}
