#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <memory>

// A local HTTP server on 127.0.0.1 that answers with recorded-style fixtures. Routes match a raw
// request target exactly ("/path?a=1"); failing that, its path and the same decoded query items in
// any order, an item sent twice counting once ("/path?b=2&a=1"); failing that, its path alone
// ("/path"); failing that, the route anyTarget ("*") when there is one. Bodies may hold "{{base}}",
// replaced by the server's own address. Unrouted requests get a 404 HTML page. An https server
// shows a certificate for 127.0.0.1 made when it starts, which nobody trusts unless a test adds it.
class FixtureServer
{
public:
    enum class Scheme { Http, Https };
    // How an answer ends early: the head promises a body, then the connection closes, either at once
    // or after half of body and a moment's pause.
    enum class Drop { No, AfterHead, MidBody };
    // How the head of an answer that ends early tells where its body ends: by its length, by chunks,
    // or by the end of the connection (then only the body's own format shows that it was cut).
    enum class Framing { Length, Chunked, UntilClose };

    struct Reply
    {
        int status = 200;
        QByteArray body;
        QByteArray contentType = "application/json";
        QList<QPair<QByteArray, QByteArray>> headers;
        int delayMs = 0;
        Drop drop = Drop::No;
        Framing dropFraming = Framing::Length;
        // A streamed answer, as live streams send one: these pieces in turn with chunkPauseMs after
        // each, without a length, then the connection closes. body is not sent.
        QList<QByteArray> chunks;
        int chunkPauseMs = 0;
        // When 0 or more: after that piece the stream stops, as a station stalls mid-play, and its
        // target is held (see hold) until release(target).
        int holdAfterChunk = -1;
        // When above 0: the route answers this many requests, and later ones as unrouted (404), so
        // that a client that would fetch it for ever comes to an end. Routing it anew counts afresh.
        int maxAnswers = 0;
    };

    struct Request
    {
        QByteArray method;
        QString target; // raw, as sent: path and query still percent-encoded
        QString path;
        // The query's items decoded as a form reader decodes them ("+" is a space), in sent order.
        QList<QPair<QString, QString>> query;
        QList<QPair<QByteArray, QByteArray>> headers;
        QByteArray body;
        QByteArray header(const QByteArray &name) const;
        QStringList queryValues(const QString &name) const;
    };

    // The route of every request that no other route matches; hold(anyTarget) holds those.
    static inline const QString anyTarget = QStringLiteral("*");

    // A server on a free port, or on port when one is given: the port of a closedPortUrl() that a
    // test wants to start answering.
    explicit FixtureServer(Scheme scheme = Scheme::Http, quint16 port = 0);
    ~FixtureServer();
    FixtureServer(const FixtureServer &) = delete;
    FixtureServer &operator=(const FixtureServer &) = delete;

    QString base() const;                        // "http://127.0.0.1:<port>" or "https://..."
    QUrl url(const QString &pathAndQuery) const; // base() + pathAndQuery, taken as already encoded

    void route(const QString &target, const Reply &reply);
    void route(const QString &target, const QByteArray &body, int status = 200,
               const QByteArray &contentType = "application/json");
    // An answer that sends the client on to location.
    static Reply redirect(const QByteArray &location, int status = 302);
    // A fixture file's bytes (path relative to the tests' fixture folder, see fixturePath()).
    void routeFile(const QString &target, const QString &fixture, const QByteArray &contentType = "application/json");

    // Replies for target wait until release(target) (or the server stops).
    void hold(const QString &target);
    void release(const QString &target);

    QList<Request> requests() const;
    QStringList targets() const;
    int count(const QString &path) const; // requests whose path equals path
    void clearLog();

    // The certificate (PEM) of an https server.
    QByteArray certificate() const;

    // An address on 127.0.0.1 where nothing listens: connections are refused.
    static QUrl closedPortUrl(const QString &pathAndQuery = QStringLiteral("/"));
    // The absolute path of a file in tests/fixtures.
    static QString fixturePath(const QString &relative);
    static QByteArray fixture(const QString &relative);
    // A raw query ("a=1&b=x+y") as a form reader decodes it: "+" is a space, then percent-decoded.
    static QList<QPair<QString, QString>> decodedQuery(const QString &rawQuery);

private:
    struct State;
    std::unique_ptr<State> d;
};
