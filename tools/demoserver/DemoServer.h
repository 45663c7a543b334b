#pragma once

#include <QString>
#include <QtGlobal>
#include <memory>

// Serves a folder of demo content on 127.0.0.1 only (see demo/README.md): a request is answered
// from the folder's route tables first, then by the file at its path. "{{base}}" in a text answer
// becomes the server's own address, so the content never names a fixed port.
class DemoServer
{
public:
    explicit DemoServer(QString contentFolder = sourceContentFolder());
    ~DemoServer();
    DemoServer(const DemoServer &) = delete;
    DemoServer &operator=(const DemoServer &) = delete;

    // Reads the route tables and binds the port (0: any free one). False with a message when a
    // table is wrong or the port cannot be bound.
    bool listen(quint16 port, QString *error);
    // Also answers over TLS on a second port, with the given certificate and key (PEM files), for
    // content that pages load from https addresses.
    bool listenSecure(quint16 port, const QString &certificate, const QString &key, QString *error);

    void serveInBackground(); // until the server is destroyed
    void serve();             // on this thread, until the process ends

    QString base() const; // "http://127.0.0.1:<port>"

    // The demo/ folder of the source tree this server was built from.
    static QString sourceContentFolder();

private:
    struct State;
    std::unique_ptr<State> d;
};
