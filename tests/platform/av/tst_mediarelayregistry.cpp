#include "TestEnvironment.h"
#include "platform/av/MediaRelayRegistry.h"

using namespace Qt::StringLiterals;
using platform::MediaRelayRegistry;

// What a lease's playlists name lives as long as their latest versions name it.
class MediaRelayRegistryTest : public QObject
{
    Q_OBJECT

    MediaRelayRegistry registry;

    static QList<QUrl> remotes(const QStringList &names)
    {
        QList<QUrl> urls;
        for (const QString &name : names)
            urls.append(QUrl(u"https://media.example/live/"_s + name));
        return urls;
    }

    // The entry a loopback address stands for, if it still stands.
    std::optional<MediaRelayRegistry::Entry> entry(const QByteArray &address) const
    {
        return registry.entryAt(QUrl::fromEncoded(address).path());
    }

    QByteArrayList name(const QString &token, qint64 playlist, const QStringList &names)
    {
        return registry.name(token, playlist, remotes(names)).value_or(QByteArrayList());
    }

private Q_SLOTS:
    void aReloadForgetsWhatItNoLongerNames()
    {
        const QString token = registry.add(QUrl(u"https://media.example/live/index.m3u8"_s));
        const QByteArrayList first = name(token, 0, {u"a.ts"_s, u"b.ts"_s});
        const QByteArrayList second = name(token, 0, {u"b.ts"_s, u"c.ts"_s});
        QCOMPARE(registry.size(token), 3);
        QVERIFY(!entry(first.at(0)));
        QCOMPARE(second.at(0), first.at(1)); // named again, at the same address
        QCOMPARE(entry(second.at(1))->remote, QUrl(u"https://media.example/live/c.ts"_s));
        QVERIFY(second.at(1).endsWith(".ts"));
        QVERIFY(!second.at(1).contains("media.example"));
    }

    void whatTwoPlaylistsNameStaysWhileEitherDoes()
    {
        const QString token = registry.add(QUrl(u"https://media.example/live/master.m3u8"_s));
        const QByteArrayList variants = name(token, 0, {u"low.m3u8"_s, u"high.m3u8"_s});
        const qint64 low = entry(variants.at(0))->index;
        const qint64 high = entry(variants.at(1))->index;
        const QByteArray key = name(token, low, {u"key.bin"_s}).constFirst();
        QCOMPARE(name(token, high, {u"key.bin"_s}).constFirst(), key);
        name(token, low, {});
        QVERIFY(entry(key));
        name(token, high, {});
        QVERIFY(!entry(key));
    }

    void aVariantTheMasterDropsTakesItsSegmentsAlong()
    {
        const QString token = registry.add(QUrl(u"https://media.example/live/master.m3u8"_s));
        const qint64 low = entry(name(token, 0, {u"low.m3u8"_s}).constFirst())->index;
        name(token, low, {u"s1.ts"_s, u"s2.ts"_s});
        QCOMPARE(registry.size(token), 4);
        name(token, 0, {u"high.m3u8"_s});
        QCOMPARE(registry.size(token), 2);
        QVERIFY(!registry.name(token, low, remotes({u"s3.ts"_s}))); // a forgotten playlist names nothing
        QCOMPARE(registry.size(token), 2);
    }

    void aLeaseHoldsABoundedNumberOfAddresses()
    {
        const QString token = registry.add(QUrl(u"https://media.example/live/index.m3u8"_s));
        QStringList names;
        for (qsizetype n = 0; n < MediaRelayRegistry::maxAddressesPerLease; ++n)
            names.append(QString::number(n));
        QVERIFY(!registry.name(token, 0, remotes(names)));
        QCOMPARE(registry.size(token), 1);
        names.removeLast();
        QVERIFY(registry.name(token, 0, remotes(names)));
        QCOMPARE(registry.size(token), MediaRelayRegistry::maxAddressesPerLease);
        registry.remove(token);
        QCOMPARE(registry.size(token), 0);
    }

    void whatIsNoWebAddressServesNothing()
    {
        const QString token = registry.add(QUrl(u"https://media.example/live/index.m3u8"_s));
        const QByteArrayList named = registry.name(token, 0, {QUrl(u"file:///etc/passwd"_s), QUrl()}).value();
        QCOMPARE(named.size(), 2);
        QVERIFY(!entry(named.at(0)));
        QVERIFY(!entry(named.at(1)));
        QCOMPARE(registry.size(token), 1);
        QVERIFY(!registry.name(u"gone"_s, 0, remotes({u"a.ts"_s})));
    }
};

APP_TEST_MAIN(MediaRelayRegistryTest)
#include "tst_mediarelayregistry.moc"
