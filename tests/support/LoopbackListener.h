#pragma once

#include <QtGlobal>
#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <netinet/in.h>
#include <sys/socket.h>

// A raw test server's listening socket: on 127.0.0.1, at a free port (set in port), not blocking.
// The run stops, naming server, when it cannot listen.
inline int listenOnLoopback(quint16 &port, int backlog, const char *server)
{
    const int listener = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (bind(listener, reinterpret_cast<sockaddr *>(&address), length) != 0 || listen(listener, backlog) != 0
        || getsockname(listener, reinterpret_cast<sockaddr *>(&address), &length) != 0)
        qFatal("The %s cannot listen: %s", server, strerror(errno));
    port = ntohs(address.sin_port);
    return listener;
}

// Takes each connection that waits on listener, as a socket that does not block.
template <typename Take>
void acceptEach(int listener, Take take)
{
    for (int socket; (socket = accept4(listener, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC)) >= 0;)
        take(socket);
}
