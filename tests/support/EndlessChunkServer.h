#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>
#include <memory>

// A raw HTTP server on 127.0.0.1, on a thread of its own, whose answer never ends: a head that
// announces a chunked body, then a first chunk whose extension goes on and on ("1;eeee..."), sent as
// fast as the client takes it, until stop() or the client goes. A client reads a chunk's line to its
// end before the chunk, so it reads on without a byte of body for as long as this sends. Once told to
// answer normally, it answers each new request with that body instead; answers already endless go on.
class EndlessChunkServer
{
public:
    EndlessChunkServer();
    ~EndlessChunkServer(); // stops
    EndlessChunkServer(const EndlessChunkServer &) = delete;
    EndlessChunkServer &operator=(const EndlessChunkServer &) = delete;

    QString base() const;                        // "http://127.0.0.1:<port>"
    QUrl url(const QString &pathAndQuery) const; // base() + pathAndQuery

    // New requests get body, of contentType, whole and at once.
    void answerNormally(const QByteArray &body, const QByteArray &contentType);
    // How many endless answers have begun so far.
    int endlessAnswers() const;
    // How many clients are connected now.
    int openConnections() const;
    // Ends every answer and closes every connection; it takes none after it.
    void stop();

private:
    struct State;
    std::unique_ptr<State> d;
};
