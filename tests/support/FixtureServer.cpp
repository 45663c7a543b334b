/*
 * Implements FixtureServer on cpp-httplib: the constructor builds a plain or self-signed TLS
 * server, sends every GET, POST, PUT and DELETE to State::handle and runs the listen loop on a
 * thread of its own. handle logs each request, picks a route with routeFor, waits while that route
 * is held, then sends a reply that breaks off early, streams pieces through streamChunks, or sends
 * the whole body with {{base}} filled in. Routes, answer counts, holds, the log and stopping are
 * shared with the test thread under one mutex, and released wakes waiting handlers when a hold is
 * lifted or the server stops.
 */
#include "FixtureServer.h"
#include "SourceTree.h"

#include <QFile>
#include <QProcess>
#include <QTcpServer>
#include <QTemporaryDir>
#include <algorithm>
#include <condition_variable>
#include <httplib.h>
#include <map>
#include <mutex>
#include <set>
#include <thread>

using namespace Qt::StringLiterals;

struct FixtureServer::State
{
    std::unique_ptr<httplib::Server> server;
    QString scheme;
    QByteArray certificate;
    std::thread thread;
    int port = 0;
    mutable std::mutex mutex;
    // Signalled by release and by the destructor; handlers waiting on a hold or a chunk pause wait
    // on it.
    std::condition_variable released;
    std::map<QString, Reply> routes;
    std::map<QString, int> answered; // by route, for those with maxAnswers
    // Targets whose replies wait; streamChunks also adds its target here when a stream stalls.
    std::set<QString> held;
    QList<Request> log;
    // Set only by the destructor; every wait on released ends once it is true.
    bool stopping = false;

    void handle(const httplib::Request &request, httplib::Response &response);
    void streamChunks(httplib::Response &response, const Reply &reply, const QString &target);
    QString routeFor(const Request &request) const;
};

namespace {

// How long a dropped answer's start stays on its own before the connection closes.
constexpr int dropPauseMs = 20;

using QueryItems = QList<QPair<QString, QString>>;

// Sorting and dropping repeats makes order and repetition irrelevant: b=2&a=1&a=1 and a=1&b=2 both
// become a=1, b=2.
QueryItems asSet(QueryItems items)
{
    std::sort(items.begin(), items.end());
    items.erase(std::unique(items.begin(), items.end()), items.end());
    return items;
}

// A server on a certificate for 127.0.0.1 made just now, and that certificate.
std::pair<std::unique_ptr<httplib::Server>, QByteArray> selfSignedServer()
{
    // The folder and its files are deleted on return, after the server has been built from them
    // and the certificate read back.
    QTemporaryDir folder;
    const QString certificate = folder.filePath(u"certificate.pem"_s);
    const QString key = folder.filePath(u"key.pem"_s);
    QProcess openssl;
    openssl.start(u"openssl"_s,
                  {u"req"_s, u"-x509"_s, u"-newkey"_s, u"ec"_s, u"-pkeyopt"_s, u"ec_paramgen_curve:prime256v1"_s,
                   u"-nodes"_s, u"-days"_s, u"2"_s, u"-subj"_s, u"/CN=127.0.0.1"_s, u"-addext"_s,
                   u"subjectAltName=IP:127.0.0.1"_s, u"-keyout"_s, key, u"-out"_s, certificate});
    // A failure to start, a timeout or a non-zero exit ends the run, showing the tool's error
    // output.
    if (!openssl.waitForFinished() || openssl.exitCode() != 0)
        qFatal("openssl could not make a certificate: %s", openssl.readAllStandardError().constData());
    auto server = std::make_unique<httplib::SSLServer>(certificate.toLocal8Bit().constData(),
                                                       key.toLocal8Bit().constData());
    if (!server->is_valid())
        qFatal("The https fixture server does not take its certificate");
    QFile pem(certificate);
    pem.open(QIODevice::ReadOnly);
    return {std::move(server), pem.readAll()};
}

} // namespace

// Every value of name in sent order, repeats kept; empty when the name is absent.
QStringList FixtureServer::Request::queryValues(const QString &name) const
{
    QStringList values;
    for (const auto &[key, value] : query) {
        if (key == name)
            values.append(value);
    }
    return values;
}

// The first header whose name matches case-insensitively; an empty array when none does, the same
// as for a header sent empty.
QByteArray FixtureServer::Request::header(const QByteArray &name) const
{
    for (const auto &[key, value] : headers) {
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    }
    return {};
}

void FixtureServer::State::handle(const httplib::Request &request, httplib::Response &response)
{
    Request recorded;
    recorded.method = QByteArray::fromStdString(request.method);
    recorded.target = QString::fromStdString(request.target);
    // For /a?b=1 the path is /a and the raw query b=1; a target without ? has an empty query.
    recorded.path = recorded.target.section(u'?', 0, 0);
    recorded.query = decodedQuery(recorded.target.section(u'?', 1));
    for (const auto &[name, value] : request.headers)
        recorded.headers.append({QByteArray::fromStdString(name), QByteArray::fromStdString(value)});
    recorded.body = QByteArray::fromStdString(request.body);

    Reply reply;
    QString matched;
    {
        std::unique_lock lock(mutex);
        // Logged before routing, so unrouted requests and those answered 404 appear too.
        log.append(recorded);
        matched = routeFor(recorded);
        // Counts only for routes with maxAnswers above 0: with 2, the third request finds its
        // count at 3 and gets the 404 page.
        const auto answers = [&](const Reply &route) {
            return route.maxAnswers == 0 || ++answered[matched] <= route.maxAnswers;
        };
        if (!matched.isEmpty() && answers(routes.at(matched))) {
            reply = routes.at(matched);
        } else {
            reply.status = 404;
            reply.contentType = "text/html";
            reply.body = "<html><body><h1>404 Not Found</h1></body></html>";
        }
        // The reply is copied before this wait, so routing the target anew during a hold does not
        // change what this request gets.
        released.wait(lock, [&] { return stopping || !held.count(matched); });
    }
    // The delay runs outside the lock, so other requests are served meanwhile.
    if (reply.delayMs > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(reply.delayMs));

    if (reply.drop != Drop::No) {
        // Promise a body, then close, as a server that dies mid-answer. Sent with half the body and a
        // pause before the close, the start arrives on its own: the moment at which Qt may take the
        // close for the answer's end.
        const std::string start = reply.drop == Drop::MidBody ? reply.body.first(reply.body.size() / 2).toStdString()
                                                              : "";
        for (const auto &[name, value] : reply.headers)
            response.set_header(name.toStdString(), value.toStdString());
        // Returning false tells httplib that the provider failed, so the connection closes without
        // finishing the promised body.
        const auto sendStart = [start](httplib::DataSink &sink) {
            if (!start.empty()) {
                sink.write(start.data(), start.size());
                std::this_thread::sleep_for(std::chrono::milliseconds(dropPauseMs));
            }
            return false;
        };
        const std::string type = reply.contentType.toStdString();
        switch (reply.dropFraming) {
        case Framing::Length:
            // The announced length is at least 1024 and twice the start, so it is always more than
            // what is sent: a 10-byte body promises 1024 bytes and sends 5.
            response.set_content_provider(std::max<size_t>(1024, start.size() * 2), type,
                                          [sendStart](size_t, size_t, httplib::DataSink &sink) {
                                              return sendStart(sink);
                                          });
            break;
        case Framing::Chunked:
            response.set_chunked_content_provider(type, [sendStart](size_t, httplib::DataSink &sink) {
                return sendStart(sink);
            });
            break;
        case Framing::UntilClose:
            response.set_content_provider(type,
                                          [sendStart](size_t, httplib::DataSink &sink) { return sendStart(sink); });
            break;
        }
        return;
    }
    // A byte range of a whole answer is served as web servers serve files, so that media can seek.
    response.status = reply.status == 200 && !request.ranges.empty() && reply.chunks.isEmpty() ? 206 : reply.status;
    for (const auto &[name, value] : reply.headers)
        response.set_header(name.toStdString(), value.toStdString());
    if (!reply.chunks.isEmpty()) {
        streamChunks(response, reply, matched);
        return;
    }
    const QByteArray body =
        QByteArray(reply.body).replace("{{base}}", QStringLiteral("%1://127.0.0.1:%2").arg(scheme).arg(port).toUtf8());
    response.set_content(body.toStdString(), reply.contentType.toStdString());
}

void FixtureServer::State::streamChunks(httplib::Response &response, const Reply &reply, const QString &target)
{
    // The provider runs once per piece; next, shared by every copy of the lambda, is the index of
    // the piece to send.
    auto next = std::make_shared<qsizetype>(0);
    response.set_content_provider(
        reply.contentType.toStdString(), [this, next, target, chunks = reply.chunks, pause = reply.chunkPauseMs,
                                          holdAfter = reply.holdAfterChunk](size_t, httplib::DataSink &sink) {
            const QByteArray &chunk = chunks.at((*next)++);
            // A failed write means the client has gone; false ends the answer.
            if (!sink.write(chunk.constData(), size_t(chunk.size())))
                return false;
            std::unique_lock lock(mutex);
            // With holdAfterChunk 1 the stall comes right after the second piece (index 1) is
            // written.
            if (*next - 1 == holdAfter) {
                held.insert(target);
                released.wait(lock, [&] { return stopping || !held.count(target); });
            }
            // The pause is spent waiting on released, so the destructor cuts it short, and the
            // answer then stops.
            if (released.wait_for(lock, std::chrono::milliseconds(pause), [this] { return stopping; }))
                return false;
            // After the last piece done() ends the body, and the provider is not called again.
            if (*next == chunks.size())
                sink.done();
            return true;
        });
}

// Tries in turn the raw target, a route with the same path and the same set of decoded query
// items, the bare path, then anyTarget; an empty string means unrouted. The second step walks
// routes in sorted order, so the first match there wins.
QString FixtureServer::State::routeFor(const Request &request) const
{
    if (routes.count(request.target))
        return request.target;
    const QueryItems sent = asSet(request.query);
    for (const auto &[target, reply] : routes) {
        if (target.contains(u'?') && target.section(u'?', 0, 0) == request.path
            && asSet(decodedQuery(target.section(u'?', 1))) == sent)
            return target;
    }
    if (routes.count(request.path))
        return request.path;
    return routes.count(anyTarget) ? anyTarget : QString();
}

FixtureServer::FixtureServer(Scheme scheme, quint16 port)
    : d(std::make_unique<State>())
{
    if (scheme == Scheme::Https) {
        std::tie(d->server, d->certificate) = selfSignedServer();
        d->scheme = u"https"_s;
    } else {
        d->server = std::make_unique<httplib::Server>();
        d->scheme = u"http"_s;
    }
    auto handler = [this](const httplib::Request &request, httplib::Response &response) {
        d->handle(request, response);
    };
    d->server->Get(".*", handler);
    d->server->Post(".*", handler);
    d->server->Put(".*", handler);
    d->server->Delete(".*", handler);
    // One request per connection: a kept-alive connection would hold the shutdown for its idle timeout.
    d->server->set_keep_alive_max_count(1);
    // With port 0, bind_to_any_port picks a free port and returns it; a given port that cannot be
    // bound ends the run.
    if (port == 0)
        d->port = d->server->bind_to_any_port("127.0.0.1");
    else if (d->server->bind_to_port("127.0.0.1", port))
        d->port = port;
    else
        qFatal("The fixture server could not listen on port %d", int(port));
    d->thread = std::thread([this] { d->server->listen_after_bind(); });
    // The socket already listens after bind_to_any_port: early connections wait in its backlog. But
    // stop() reaches only a server whose loop runs: a server destroyed at once would never stop.
    while (!d->server->is_running())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

// stopping is set and announced before stop(), so handlers waiting on a hold or a chunk pause
// return and the server's threads can finish for the join.
FixtureServer::~FixtureServer()
{
    {
        std::lock_guard lock(d->mutex);
        d->stopping = true;
    }
    d->released.notify_all();
    d->server->stop();
    d->thread.join();
}

QString FixtureServer::base() const
{
    return QStringLiteral("%1://127.0.0.1:%2").arg(d->scheme).arg(d->port);
}

QByteArray FixtureServer::certificate() const
{
    return d->certificate;
}

QUrl FixtureServer::url(const QString &pathAndQuery) const
{
    // StrictMode parses pathAndQuery as already encoded; a malformed percent escape makes the URL
    // invalid instead of being corrected.
    return QUrl(base() + pathAndQuery, QUrl::StrictMode);
}

void FixtureServer::route(const QString &target, const Reply &reply)
{
    std::lock_guard lock(d->mutex);
    // Routing anew resets the answer count, so a route with maxAnswers starts over.
    d->routes[target] = reply;
    d->answered.erase(target);
}

void FixtureServer::route(const QString &target, const QByteArray &body, int status, const QByteArray &contentType)
{
    Reply reply;
    reply.body = body;
    reply.status = status;
    reply.contentType = contentType;
    route(target, reply);
}

FixtureServer::Reply FixtureServer::redirect(const QByteArray &location, int status)
{
    Reply reply;
    reply.status = status;
    // Only the Location header is set; the body stays empty under the default JSON content type.
    reply.headers = {{"Location", location}};
    return reply;
}

void FixtureServer::routeFile(const QString &target, const QString &fixtureName, const QByteArray &contentType)
{
    // A missing fixture ends the run inside fixture().
    route(target, fixture(fixtureName), 200, contentType);
}

// Affects only requests that reach their wait afterwards; one already past it is not stopped.
void FixtureServer::hold(const QString &target)
{
    std::lock_guard lock(d->mutex);
    d->held.insert(target);
}

void FixtureServer::release(const QString &target)
{
    {
        std::lock_guard lock(d->mutex);
        d->held.erase(target);
    }
    // Wakes every waiter; each checks its own target again and keeps waiting while that one is
    // still held.
    d->released.notify_all();
}

QList<FixtureServer::Request> FixtureServer::requests() const
{
    std::lock_guard lock(d->mutex);
    return d->log;
}

QStringList FixtureServer::targets() const
{
    QStringList all;
    for (const Request &request : requests())
        all.append(request.target);
    return all;
}

// Compares the raw path, ignoring the query: /a?x=1 and /a?y=2 both count for /a.
int FixtureServer::count(const QString &path) const
{
    const auto all = requests();
    return int(std::count_if(all.begin(), all.end(), [&](const Request &request) { return request.path == path; }));
}

void FixtureServer::clearLog()
{
    std::lock_guard lock(d->mutex);
    d->log.clear();
}

// Binds a free loopback port and closes it again, so a connection there is refused; a
// FixtureServer made on that port can later answer at the same address.
QUrl FixtureServer::closedPortUrl(const QString &pathAndQuery)
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost);
    const quint16 port = probe.serverPort();
    probe.close();
    return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(port).arg(pathAndQuery));
}

QString FixtureServer::fixturePath(const QString &relative)
{
    return SourceTree::path(u"tests/fixtures/"_s + relative);
}

// For a+b=x%20y&flag the items are (a b, x y) and (flag, empty); + is replaced before
// percent-decoding, so %2B stays a literal +. A trailing & adds an item with an empty name.
QList<QPair<QString, QString>> FixtureServer::decodedQuery(const QString &rawQuery)
{
    QueryItems items;
    if (rawQuery.isEmpty())
        return items;
    const auto decoded = [](QString part) { return QUrl::fromPercentEncoding(part.replace(u'+', u' ').toUtf8()); };
    for (const QString &item : rawQuery.split(u'&')) {
        const qsizetype equals = item.indexOf(u'=');
        items.append({decoded(item.left(equals)), equals < 0 ? QString() : decoded(item.mid(equals + 1))});
    }
    return items;
}

QByteArray FixtureServer::fixture(const QString &relative)
{
    // The path is resolved under tests/fixtures in the source tree.
    QFile file(fixturePath(relative));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("Missing test fixture %s", qPrintable(relative));
    return file.readAll();
}
