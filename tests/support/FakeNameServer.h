#pragma once

#include <QByteArray>
#include <QByteArrayList>
#include <memory>

// A name server on a loopback address, on a thread of its own, that answers every query for an
// IPv4 address with 127.0.0.1 (and every other query with no record), and keeps the names it was
// asked for. At a free port, or at port when one is given (another server's, on another address).
class FakeNameServer
{
public:
    explicit FakeNameServer(const QByteArray &address = "127.0.0.1", quint16 port = 0);
    ~FakeNameServer();
    FakeNameServer(const FakeNameServer &) = delete;
    FakeNameServer &operator=(const FakeNameServer &) = delete;

    quint16 port() const;
    // The names it was asked for an IPv4 address, in turn.
    QByteArrayList askedFor() const;

private:
    struct State;
    std::unique_ptr<State> d;
};
