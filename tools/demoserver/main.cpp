// demoserver [--content FOLDER] [--tls PORT CERTIFICATE KEY] PORT
// Serves the demo content on 127.0.0.1:PORT (0: any free port), and over TLS on a second port when
// asked; prints its base address on the first line of standard output.
#include "DemoServer.h"

#include <QCoreApplication>
#include <QStringList>
#include <iostream>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

std::optional<quint16> portNumber(const QString &text)
{
    bool isNumber = false;
    const uint port = text.toUInt(&isNumber);
    return isNumber && port <= 65535 ? std::optional<quint16>(quint16(port)) : std::nullopt;
}

int fail(const QString &error)
{
    std::cerr << "demoserver: " << error.toStdString() << std::endl;
    return 1;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    QStringList arguments = QCoreApplication::arguments().mid(1);
    QString content = DemoServer::sourceContentFolder();
    QStringList tls;
    while (arguments.size() > 1) {
        if (arguments.first() == "--content"_L1) {
            content = arguments.at(1);
            arguments = arguments.mid(2);
        } else if (arguments.first() == "--tls"_L1 && arguments.size() > 4) {
            tls = arguments.mid(1, 3);
            arguments = arguments.mid(4);
        } else {
            break;
        }
    }
    const auto port = arguments.size() == 1 ? portNumber(arguments.first()) : std::nullopt;
    const auto securePort = tls.isEmpty() ? std::nullopt : portNumber(tls.first());
    if (!port || (!tls.isEmpty() && !securePort)) {
        std::cerr << "usage: demoserver [--content FOLDER] [--tls PORT CERTIFICATE KEY] PORT   (PORT 0: any free port)"
                  << std::endl;
        return 2;
    }
    DemoServer server(content);
    QString error;
    if (!server.listen(*port, &error))
        return fail(error);
    if (securePort && !server.listenSecure(*securePort, tls.at(1), tls.at(2), &error))
        return fail(error);
    std::cout << server.base().toStdString() << std::endl;
    server.serve();
    return 0;
}
