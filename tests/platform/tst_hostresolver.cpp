#include "FakeNameServer.h"
#include "TestEnvironment.h"
#include "platform/network/HostResolver.h"

#include <QFile>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;
using platform::HostResolver;

// Names looked up with the name servers the system's settings give, as they are when the lookup
// begins: a machine that joins another network gets other servers.
class HostResolverTest : public QObject
{
    Q_OBJECT

    QTemporaryDir folder;

    QString settings() const { return folder.filePath(u"resolv.conf"_s); }

    void nameServerAt(const QByteArray &address)
    {
        QFile file(settings());
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write("nameserver " + address + '\n');
    }

    // The addresses found for host, the resolver driven as the transfer thread drives it.
    static QByteArray lookUp(HostResolver &resolver, const QByteArray &host)
    {
        std::optional<QByteArray> found;
        resolver.resolve(host, [&found](const QByteArray &addresses) { found = addresses; });
        (void)waitUntil([&] {
            resolver.process(resolver.watches());
            return found.has_value();
        });
        return found.value_or("no answer");
    }

private Q_SLOTS:
    void asksTheNameServersAndKeepsTheAnswer()
    {
        const FakeNameServer server;
        nameServerAt("127.0.0.1");
        HostResolver resolver(settings(), server.port());
        QCOMPARE(lookUp(resolver, "news.harbour.test"), "127.0.0.1"_ba);
        QCOMPARE(lookUp(resolver, "news.harbour.test"), "127.0.0.1"_ba);
        QCOMPARE(server.askedFor(), QByteArrayList{"news.harbour.test"});
    }

    void asksTheServersOfChangedSettings()
    {
        const FakeNameServer home("127.0.0.1");
        const FakeNameServer away("127.0.0.2", home.port());
        nameServerAt("127.0.0.1");
        HostResolver resolver(settings(), home.port());
        QCOMPARE(lookUp(resolver, "news.harbour.test"), "127.0.0.1"_ba);

        nameServerAt("127.0.0.2");
        QCOMPARE(lookUp(resolver, "news.harbour.test"), "127.0.0.1"_ba);
        QCOMPARE(home.askedFor(), QByteArrayList{"news.harbour.test"});
        // What the other network's servers gave is not kept either.
        QCOMPARE(away.askedFor(), QByteArrayList{"news.harbour.test"});
    }
};

APP_TEST_MAIN(HostResolverTest)
#include "tst_hostresolver.moc"
