#pragma once

#include <QString>
#include <QUrl>
#include <memory>

// A raw HTTP server on 127.0.0.1, on a thread of its own, that reads every request and never
// answers: it holds the connection, as a server does that holds its answer for as long as it
// likes, or it hangs up once the request has come whole, closing or resetting the connection. It
// counts the requests that have come whole and the connections that are still open, so that a
// test sees the moment a client lets go of a request: only the client closes a held connection.
class SilentServer
{
public:
    enum class Ending { Hold, Close, Reset };

    explicit SilentServer(Ending ending = Ending::Hold);
    ~SilentServer(); // closes every connection
    SilentServer(const SilentServer &) = delete;
    SilentServer &operator=(const SilentServer &) = delete;

    QUrl url(const QString &pathAndQuery) const; // "http://127.0.0.1:<port>" + pathAndQuery

    // How many requests have come whole so far.
    int requests() const;
    // How many connections their clients have not closed yet.
    int openConnections() const;

private:
    struct State;
    std::unique_ptr<State> d;
};
