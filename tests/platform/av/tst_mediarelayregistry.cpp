/*
 * Tests MediaRelayRegistry through one registry that every test shares, with each test adding its
 * own lease. add() returns a lease token for a remote playlist, and name() gives loopback
 * addresses for the remote URLs that a playlist of that lease names. entryAt() maps an address's
 * path back to an Entry holding the remote URL and an index, and that index identifies the named
 * playlist in later name() calls. size() counts a lease's live entries, and the leased playlist is
 * one of them.
 */
#include "TestEnvironment.h"
#include "platform/av/MediaRelayRegistry.h"

using namespace Qt::StringLiterals;
using platform::MediaRelayRegistry;
using Refusal = MediaRelayRegistry::Refusal;

// What a lease's playlists name lives as long as their latest versions name it, and no playlist
// names its way back to itself or deeper than HLS nests.
class MediaRelayRegistryTest : public QObject
{
    Q_OBJECT

    MediaRelayRegistry registry;

    // Puts every short name under one remote directory, so a test can name files as "a.ts" and
    // still compare whole remote URLs.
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
        // The lookup uses only the path of the loopback address, so its host and port play no
        // part, and an address that was let go yields nullopt.
        return registry.entryAt(QUrl::fromEncoded(address).path());
    }

    // Keeps only the addresses and drops the refusal; tests that check a refusal call
    // registry.name directly.
    QByteArrayList name(const QString &token, qint64 playlist, const QStringList &names)
    {
        return registry.name(token, playlist, remotes(names)).addresses;
    }

private Q_SLOTS:
    void aReloadForgetsWhatItNoLongerNames()
    {
        const QString token = registry.add(QUrl(u"https://media.example/live/index.m3u8"_s));
        const QByteArrayList first = name(token, 0, {u"a.ts"_s, u"b.ts"_s});
        const QByteArrayList second = name(token, 0, {u"b.ts"_s, u"c.ts"_s});
        // Three entries: the leased playlist at index 0, plus b.ts and c.ts; a.ts went when the
        // second version of playlist 0 stopped naming it.
        QCOMPARE(registry.size(token), 3);
        QVERIFY(!entry(first.at(0)));
        QCOMPARE(second.at(0), first.at(1)); // named again, at the same address
        QCOMPARE(entry(second.at(1))->remote, QUrl(u"https://media.example/live/c.ts"_s));
        // The address keeps the file's extension but not the remote host.
        QVERIFY(second.at(1).endsWith(".ts"));
        QVERIFY(!second.at(1).contains("media.example"));
    }

    // Each playlist has its own address for what it names, so that every address lies on one chain.
    void whatTwoPlaylistsNameIsEachOnesOwn()
    {
        const QString token = registry.add(QUrl(u"https://media.example/live/master.m3u8"_s));
        const QByteArrayList variants = name(token, 0, {u"low.m3u8"_s, u"high.m3u8"_s});
        // A variant's index from its entry serves as the playlist argument when naming what that
        // variant lists.
        const qint64 low = entry(variants.at(0))->index;
        const qint64 high = entry(variants.at(1))->index;
        const QByteArray lowKey = name(token, low, {u"key.bin"_s}).constFirst();
        const QByteArray highKey = name(token, high, {u"key.bin"_s}).constFirst();
        // The same remote key under two playlists gets two addresses, so dropping it from low
        // (naming nothing) leaves high's copy alive.
        QVERIFY(lowKey != highKey);
        QCOMPARE(entry(highKey)->remote, entry(lowKey)->remote);
        name(token, low, {});
        QVERIFY(!entry(lowKey));
        QVERIFY(entry(highKey));
    }

    // The playlist is reached from the leased one through the playlists of chain, each naming the
    // next; its earlier version named earlier.ts.
    void aPlaylistThatLeadsBackOrLiesTooDeepIsRefused_data()
    {
        // Each row walks chain from the leased playlist, one naming per link, then names names
        // from the last playlist and expects refusal.
        QTest::addColumn<QStringList>("chain");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<Refusal>("refusal");
        QTest::newRow("its segments") << QStringList() << QStringList{u"s1.ts"_s, u"s2.ts"_s} << Refusal::None;
        QTest::newRow("a variant's segments and key")
            << QStringList{u"low.m3u8"_s} << QStringList{u"key.bin"_s, u"s1.ts"_s} << Refusal::None;
        // high.m3u8 is not on low's chain, so low may name it.
        QTest::newRow("a sibling, as a rendition report names it")
            << QStringList{u"low.m3u8"_s} << QStringList{u"high.m3u8"_s} << Refusal::None;
        QTest::newRow("itself") << QStringList() << QStringList{u"s1.ts"_s, u"index.m3u8"_s} << Refusal::LeadsBack;
        QTest::newRow("itself, as a variant")
            << QStringList{u"low.m3u8"_s} << QStringList{u"low.m3u8"_s} << Refusal::LeadsBack;
        QTest::newRow("the playlist above it")
            << QStringList{u"low.m3u8"_s} << QStringList{u"index.m3u8"_s} << Refusal::LeadsBack;
        // Three playlist levels (index, low, lower) lie deeper than a master and its media
        // playlists, so TooDeep is expected.
        QTest::newRow("deeper than a master's media playlists")
            << QStringList{u"low.m3u8"_s, u"lower.m3u8"_s} << QStringList{u"s1.ts"_s} << Refusal::TooDeep;
    }
    void aPlaylistThatLeadsBackOrLiesTooDeepIsRefused()
    {
        QFETCH(QStringList, chain);
        QFETCH(QStringList, names);
        QFETCH(Refusal, refusal);
        const QString token = registry.add(QUrl(u"https://media.example/live/index.m3u8"_s));
        qint64 playlist = 0;
        for (const QString &next : chain)
            playlist = entry(name(token, playlist, {next}).constFirst())->index;
        // Held is taken before earlier.ts is named. On success the new names replace earlier.ts,
        // giving held + names.size(). On refusal the size falls back to held, which shows that
        // earlier.ts was let go.
        const qsizetype held = registry.size(token);
        name(token, playlist, {u"earlier.ts"_s});

        const MediaRelayRegistry::Naming naming = registry.name(token, playlist, remotes(names));
        QCOMPARE(naming.refusal, refusal);
        if (refusal == Refusal::None) {
            QCOMPARE(naming.addresses.size(), names.size());
            QCOMPARE(registry.size(token), held + names.size());
        } else {
            // Named nothing, and let go of what it named before.
            QVERIFY(naming.addresses.isEmpty());
            QCOMPARE(registry.size(token), held);
        }
    }

    void aVariantTheMasterDropsTakesItsSegmentsAlong()
    {
        const QString token = registry.add(QUrl(u"https://media.example/live/master.m3u8"_s));
        const qint64 low = entry(name(token, 0, {u"low.m3u8"_s}).constFirst())->index;
        name(token, low, {u"s1.ts"_s, u"s2.ts"_s});
        // Four: master, low, s1.ts and s2.ts.
        QCOMPARE(registry.size(token), 4);
        name(token, 0, {u"high.m3u8"_s});
        // Only master and high.m3u8 remain, because dropping low also dropped the segments it
        // named.
        QCOMPARE(registry.size(token), 2);
        // Low's index no longer exists, so naming from it is refused as Forgotten and adds
        // nothing.
        QCOMPARE(registry.name(token, low, remotes({u"s3.ts"_s})).refusal, Refusal::Forgotten);
        QCOMPARE(registry.size(token), 2);
    }

    void aLeaseHoldsABoundedNumberOfAddresses()
    {
        const QString token = registry.add(QUrl(u"https://media.example/live/index.m3u8"_s));
        QStringList names;
        // maxAddressesPerLease names plus the lease's own entry is one over the bound, so the
        // whole naming is refused and the size stays 1.
        for (qsizetype n = 0; n < MediaRelayRegistry::maxAddressesPerLease; ++n)
            names.append(QString::number(n));
        QCOMPARE(registry.name(token, 0, remotes(names)).refusal, Refusal::TooMany);
        QCOMPARE(registry.size(token), 1);
        names.removeLast();
        QCOMPARE(registry.name(token, 0, remotes(names)).refusal, Refusal::None);
        QCOMPARE(registry.size(token), MediaRelayRegistry::maxAddressesPerLease);
        // After remove(), size() of the token is 0.
        registry.remove(token);
        QCOMPARE(registry.size(token), 0);
    }

    void whatIsNoWebAddressServesNothing()
    {
        const QString token = registry.add(QUrl(u"https://media.example/live/index.m3u8"_s));
        // Non-web URLs still get addresses, one per input, so positions match, but those addresses
        // resolve to nothing and are not counted.
        const QByteArrayList named = registry.name(token, 0, {QUrl(u"file:///etc/passwd"_s), QUrl()}).addresses;
        QCOMPARE(named.size(), 2);
        QVERIFY(!entry(named.at(0)));
        QVERIFY(!entry(named.at(1)));
        QCOMPARE(registry.size(token), 1);
        // A token that was never added is refused as Forgotten.
        QCOMPARE(registry.name(u"gone"_s, 0, remotes({u"a.ts"_s})).refusal, Refusal::Forgotten);
    }
};

APP_TEST_MAIN(MediaRelayRegistryTest)
#include "tst_mediarelayregistry.moc"
