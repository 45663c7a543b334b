#include "DemoServer.h"

#include "DemoCart.h"
#include "DemoCatalogue.h"
#include "DemoRadio.h"
#include "DemoRoutes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>
#include <algorithm>
#include <chrono>
#include <httplib.h>
#include <iostream>
#include <sys/socket.h>
#include <thread>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

QByteArray contentTypeOf(const QString &file)
{
    static const QList<QPair<QString, QByteArray>> types{
        {u"json"_s, "application/json; charset=UTF-8"_ba},
        {u"geojson"_s, "application/geo+json; charset=UTF-8"_ba},
        {u"rss"_s, "application/rss+xml; charset=UTF-8"_ba},
        {u"atom"_s, "application/atom+xml; charset=UTF-8"_ba},
        {u"xml"_s, "application/xml; charset=UTF-8"_ba},
        {u"html"_s, "text/html; charset=UTF-8"_ba},
        {u"css"_s, "text/css; charset=UTF-8"_ba},
        {u"js"_s, "text/javascript; charset=UTF-8"_ba},
        {u"txt"_s, "text/plain; charset=UTF-8"_ba},
        {u"png"_s, "image/png"_ba},
        {u"jpg"_s, "image/jpeg"_ba},
        {u"svg"_s, "image/svg+xml"_ba},
        {u"wav"_s, "audio/wav"_ba},
        {u"mp4"_s, "video/mp4"_ba},
    };
    const QString suffix = QFileInfo(file).suffix().toLower();
    for (const auto &[extension, type] : types) {
        if (extension == suffix)
            return type;
    }
    return "application/octet-stream"_ba;
}

// A listener hears this much at once when it tunes in, so that its player can start at once;
// after that the station sends as fast as it plays.
constexpr int burstSeconds = 6;

// Answers with the station a ".radio" playlist describes, live: paced as it plays, until the
// listener hangs up or the server stops.
void serveRadio(const httplib::Request &request, httplib::Response &response, const DemoRadio &radio)
{
    auto listener = std::make_shared<DemoRadio::Listener>();
    listener->wantsTitles = request.get_header_value("Icy-MetaData") == "1";
    if (listener->wantsTitles)
        response.set_header("icy-metaint", std::to_string(radio.metaInterval()));
    response.set_header("icy-name", "Saltmere Harbour FM");
    const auto tunedIn = std::chrono::steady_clock::now();
    response.set_chunked_content_provider("audio/wav", [radio, listener, tunedIn](size_t, httplib::DataSink &sink) {
        const auto played =
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - tunedIn);
        const qint64 due = (burstSeconds * 1000 + played.count()) * radio.bytesPerSecond() / 1000;
        if (listener->sent >= due) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            return true;
        }
        const QByteArray bytes = radio.next(*listener, due - listener->sent);
        return sink.write(bytes.constData(), size_t(bytes.size()));
    });
}

bool isText(const QByteArray &contentType)
{
    return contentType.startsWith("text/") || contentType.contains("json") || contentType.contains("xml")
           || contentType.contains("javascript");
}

// Whether a body of that size holds any of the ranges asked for: one that starts before its end, or a
// last part ("-500") of a body that has bytes.
bool holdsAnyOf(const httplib::Ranges &ranges, qsizetype size)
{
    return std::any_of(ranges.begin(), ranges.end(), [size](const httplib::Range &range) {
        return range.first >= 0 ? range.first < size : range.second > 0 && size > 0;
    });
}

} // namespace

struct DemoServer::State
{
    QString root;
    DemoRoutes routes;
    DemoCatalogue shop;
    httplib::Server server;
    std::unique_ptr<httplib::SSLServer> secureServer;
    std::vector<std::thread> threads;
    int port = 0;

    void answerEveryMethod(httplib::Server &target);
    void handle(const httplib::Request &request, httplib::Response &response) const;
    std::optional<DemoRoutes::Answer> staticFile(const QString &path) const;
};

void DemoServer::State::answerEveryMethod(httplib::Server &target)
{
    auto handler = [this](const httplib::Request &request, httplib::Response &response) { handle(request, response); };
    target.Get(".*", handler);
    target.Post(".*", handler);
    target.Put(".*", handler);
    target.Patch(".*", handler);
    target.Delete(".*", handler);
    // One request per connection: an idle kept-alive connection would hold the shutdown.
    target.set_keep_alive_max_count(1);
    // Without the library's default of a shared port, binding a port in use fails instead of
    // splitting the requests with the program already there.
    target.set_socket_options([](socket_t socket) {
        const int yes = 1;
        setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof(yes));
    });
}

std::optional<DemoRoutes::Answer> DemoServer::State::staticFile(const QString &path) const
{
    // Only files inside the content folder: no "..", no link leading out of it.
    if (path.split(u'/').contains(u".."_s))
        return std::nullopt;
    const QFileInfo file(root + path);
    const QString canonical = file.canonicalFilePath();
    if (!file.isFile() || !canonical.startsWith(QFileInfo(root).canonicalFilePath() + u'/'))
        return std::nullopt;
    return DemoRoutes::Answer{canonical, 200, {}};
}

void DemoServer::State::handle(const httplib::Request &request, httplib::Response &response) const
{
    const QString target = QString::fromStdString(request.target);
    const QString path = QUrl::fromPercentEncoding(target.section(u'?', 0, 0).toUtf8());
    const QByteArray method = QByteArray::fromStdString(request.method);
    auto answer = routes.match(method, path, target.section(u'?', 1));
    if (!answer && method == "GET")
        answer = staticFile(path);
    QFile file(answer ? answer->file : QString());
    if (!answer || !file.open(QIODevice::ReadOnly)) {
        // Said on the console, so that whoever adds content sees which answer is missing.
        std::cerr << "demoserver: no demo answer for " << request.method << ' ' << request.target << std::endl;
        response.status = 404;
        response.set_content(R"({"code":"not_found","message":"No demo answer for this request"})", "application/json");
        return;
    }
    if (answer->file.endsWith(u".radio"_s)) {
        QString error;
        if (const std::optional<DemoRadio> radio = DemoRadio::read(answer->file, &error)) {
            serveRadio(request, response, *radio);
        } else {
            std::cerr << "demoserver: " << error.toStdString() << std::endl;
            response.status = 500;
        }
        return;
    }
    const QByteArray contentType = answer->contentType.isEmpty() ? contentTypeOf(answer->file) : answer->contentType;
    const QByteArray cart = DemoCart::fromCookieHeader(QByteArray::fromStdString(request.get_header_value("Cookie")));
    if (const auto added = DemoCart::added(target.section(u'?', 1), cart))
        response.set_header("Set-Cookie", (QByteArray(DemoCart::cookieName) + '=' + *added + "; Path=/").toStdString());
    QByteArray body = file.readAll();
    if (isText(contentType)) {
        body.replace("{{base}}", u"http://127.0.0.1:%1"_s.arg(port).toUtf8());
        body.replace("{{cart}}", DemoCart::rows(cart, shop));
    }
    if (answer->status != 200) {
        response.status = answer->status;
    } else if (!request.ranges.empty() && !holdsAnyOf(request.ranges, body.size())) {
        response.status = 416;
        response.set_header("Content-Range", "bytes */" + std::to_string(body.size()));
        return;
    }
    // A 200 answer leaves the status to the library: a request for ranges of the body gets 206, the
    // ranges cut out of the body and their Content-Range, as a player that seeks needs them.
    response.set_content(body.toStdString(), contentType.toStdString());
}

DemoServer::DemoServer(QString contentFolder)
    : d(std::make_unique<State>())
{
    d->root = QDir(contentFolder).absolutePath();
    d->answerEveryMethod(d->server);
}

DemoServer::~DemoServer()
{
    d->server.stop();
    if (d->secureServer)
        d->secureServer->stop();
    for (std::thread &thread : d->threads)
        thread.join();
}

bool DemoServer::listen(quint16 port, QString *error)
{
    if (!d->routes.load(d->root, error))
        return false;
    d->shop = DemoCatalogue::read(d->root + u"/shop"_s);
    const bool bound = port == 0 ? (d->port = d->server.bind_to_any_port("127.0.0.1")) > 0
                                 : d->server.bind_to_port("127.0.0.1", port);
    if (!bound) {
        *error = u"cannot listen on 127.0.0.1:%1: the port is taken or not allowed"_s.arg(port);
        return false;
    }
    if (port != 0)
        d->port = port;
    return true;
}

bool DemoServer::listenSecure(quint16 port, const QString &certificate, const QString &key, QString *error)
{
    d->secureServer = std::make_unique<httplib::SSLServer>(certificate.toLocal8Bit().constData(),
                                                           key.toLocal8Bit().constData());
    if (!d->secureServer->is_valid()) {
        *error = u"cannot read the certificate %1 or its key %2"_s.arg(certificate, key);
        return false;
    }
    d->answerEveryMethod(*d->secureServer);
    if (!d->secureServer->bind_to_port("127.0.0.1", port)) {
        *error = u"cannot listen on 127.0.0.1:%1: the port is taken or not allowed"_s.arg(port);
        return false;
    }
    return true;
}

void DemoServer::serveInBackground()
{
    d->threads.emplace_back([this] { d->server.listen_after_bind(); });
    if (d->secureServer)
        d->threads.emplace_back([this] { d->secureServer->listen_after_bind(); });
}

void DemoServer::serve()
{
    serveInBackground();
    for (std::thread &thread : d->threads)
        thread.join();
}

QString DemoServer::base() const
{
    return u"http://127.0.0.1:%1"_s.arg(d->port);
}

QString DemoServer::sourceContentFolder()
{
    return QString::fromUtf8(DEMO_CONTENT_DIR);
}
