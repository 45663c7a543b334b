/*
 * Tests HlsPlaylist. split parses a playlist against the address it came from, resolving every
 * address it names to an absolute URL. rewritten rebuilds the playlist with a replacement given
 * for each of those addresses. passedOn joins the two by replacing each address with a
 * relay-prefixed copy of itself, so the expected text shows both the resolution and the rewrite.
 * Further rows check that a master playlist drops media-playlist tags and segments, and that
 * isPlaylist recognises a playlist by content type or by address.
 */
#include "TestEnvironment.h"
#include "platform/av/HlsPlaylist.h"

using namespace Qt::StringLiterals;
using namespace platform;

namespace {

// The playlist as the relay passes it on, each address named under a relay of its own, so that the
// result shows what was resolved.
QByteArray passedOn(const QByteArray &playlist)
{
    const HlsPlaylist::Parts parts = HlsPlaylist::split(playlist,
                                                        QUrl(u"https://media.example/live/index.m3u8?token=t"_s));
    QByteArrayList marked;
    // Replacements are built in the same order as parts.addresses.
    for (const QUrl &remote : parts.addresses)
        marked.append("http://relay.test/" + remote.toEncoded());
    return HlsPlaylist::rewritten(parts, marked);
}

} // namespace

class HlsPlaylistTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void everyAddressIsReplaced_data()
    {
        QTest::addColumn<QByteArray>("playlist");
        QTest::addColumn<QByteArray>("expected");
        // A relative segment resolves against the base's directory, an absolute one is kept as it
        // is, and tag lines pass through.
        QTest::newRow("media lines, relative and absolute")
            << "#EXTM3U\n#EXTINF:6.0,\nseg1.ts?sig=x\n#EXTINF:6.0,\nhttps://cdn.example/seg2.ts\n#EXT-X-ENDLIST\n"_ba
            << "#EXTM3U\n#EXTINF:6.0,\nhttp://relay.test/https://media.example/live/seg1.ts?sig=x\n#EXTINF:6.0,\n"
               "http://relay.test/https://cdn.example/seg2.ts\n#EXT-X-ENDLIST\n"_ba;
        QTest::newRow("variants and renditions")
            << "#EXTM3U\n#EXT-X-MEDIA:TYPE=AUDIO,GROUP-ID=\"a\",URI=\"audio/en.m3u8\"\n"
               "#EXT-X-STREAM-INF:BANDWIDTH=800000,AUDIO=\"a\"\n/low/index.m3u8\n"_ba
            << "#EXTM3U\n#EXT-X-MEDIA:TYPE=AUDIO,GROUP-ID=\"a\",URI=\"http://relay.test/https://media.example/live/audio/en.m3u8\"\n"
               "#EXT-X-STREAM-INF:BANDWIDTH=800000,AUDIO=\"a\"\nhttp://relay.test/https://media.example/low/index.m3u8\n"_ba;
        // Key and init-section URIs go through the relay too, and the other attributes such as IV
        // stay in place.
        QTest::newRow("keys and init sections")
            << "#EXT-X-KEY:METHOD=AES-128,URI=\"key.bin\",IV=0x1\n#EXT-X-MAP:URI=\"init.mp4\"\n"_ba
            << "#EXT-X-KEY:METHOD=AES-128,URI=\"http://relay.test/https://media.example/live/key.bin\",IV=0x1\n"
               "#EXT-X-MAP:URI=\"http://relay.test/https://media.example/live/init.mp4\"\n"_ba;
        // Addresses with non-web schemes are not left in place: they get the relay prefix like any
        // other.
        QTest::newRow("what is no web address is replaced too")
            << "#EXTINF:6.0,\nfile:///etc/passwd\n#EXT-X-KEY:METHOD=AES-128,URI=\"data:,x\"\n"_ba
            << "#EXTINF:6.0,\nhttp://relay.test/file:///etc/passwd\n#EXT-X-KEY:METHOD=AES-128,URI=\"http://relay.test/data:,x\"\n"_ba;
        // CRLF input comes out with LF line ends only.
        QTest::newRow("line ends of either kind")
            << "#EXTM3U\r\n#EXTINF:6.0,\r\nseg1.ts\r\n"_ba
            << "#EXTM3U\n#EXTINF:6.0,\nhttp://relay.test/https://media.example/live/seg1.ts\n"_ba;
    }
    void everyAddressIsReplaced()
    {
        QFETCH(QByteArray, playlist);
        QFETCH(QByteArray, expected);
        QCOMPARE(passedOn(playlist), expected);
    }

    // A playlist that names variants is a master, and goes on as one: what belongs to a media playlist
    // is left out, so that the back end never takes the master for a media playlist as well.
    void aMasterGoesOnAsAMasterOnly_data()
    {
        QTest::addColumn<QByteArray>("playlist");
        QTest::addColumn<QByteArray>("expected");
        // Once a variant is present, the target duration, the sequence numbers, the playlist type,
        // the start and the end list are dropped, while VERSION stays.
        QTest::newRow("a media playlist's tags")
            << "#EXTM3U\n#EXT-X-VERSION:3\n#EXT-X-TARGETDURATION:6\n#EXT-X-MEDIA-SEQUENCE:4\n"
               "#EXT-X-DISCONTINUITY-SEQUENCE:1\n#EXT-X-PLAYLIST-TYPE:VOD\n#EXT-X-START:TIME-OFFSET=10\n"
               "#EXT-X-STREAM-INF:BANDWIDTH=800000\nlow.m3u8\n#EXT-X-ENDLIST\n"_ba
            << "#EXTM3U\n#EXT-X-VERSION:3\n#EXT-X-STREAM-INF:BANDWIDTH=800000\n"
               "http://relay.test/https://media.example/live/low.m3u8\n"_ba;
        // Segments and the tags tied to them are dropped wherever they stand relative to the
        // variant, keys and init sections included.
        QTest::newRow("segments, their tags and their addresses")
            << "#EXTM3U\n#EXT-X-KEY:METHOD=AES-128,URI=\"key.bin\"\n#EXT-X-MAP:URI=\"init.mp4\"\n#EXTINF:6.0,\n"
               "seg1.ts\n#EXT-X-STREAM-INF:BANDWIDTH=800000\nlow.m3u8\n#EXT-X-BYTERANGE:100@0\n#EXTINF:6.0,\nseg2.ts\n"_ba
            << "#EXTM3U\n#EXT-X-STREAM-INF:BANDWIDTH=800000\nhttp://relay.test/https://media.example/live/low.m3u8\n"_ba;
        // Blank lines and plain comments are dropped and line ends are normalised. Session keys,
        // renditions and I-frame variants keep their relayed URIs.
        QTest::newRow("renditions, I-frame variants and session tags kept; comments and blank lines not")
            << "#EXTM3U\r\n#EXT-X-INDEPENDENT-SEGMENTS\r\n\r\n#EXT-X-SESSION-DATA:DATA-ID=\"t\",VALUE=\"v\"\r\n"
               "#EXT-X-SESSION-KEY:METHOD=AES-128,URI=\"key.bin\"\r\n#EXT-X-MEDIA:TYPE=AUDIO,GROUP-ID=\"a\",URI=\"en.m3u8\"\r\n"
               "#EXT-X-I-FRAME-STREAM-INF:BANDWIDTH=90000,URI=\"iframes.m3u8\"\r\n"
               "#EXT-X-STREAM-INF:BANDWIDTH=800000,AUDIO=\"a\"\r\n# the low one\r\nlow.m3u8\r\n"_ba
            << "#EXTM3U\n#EXT-X-INDEPENDENT-SEGMENTS\n#EXT-X-SESSION-DATA:DATA-ID=\"t\",VALUE=\"v\"\n"
               "#EXT-X-SESSION-KEY:METHOD=AES-128,URI=\"http://relay.test/https://media.example/live/key.bin\"\n"
               "#EXT-X-MEDIA:TYPE=AUDIO,GROUP-ID=\"a\",URI=\"http://relay.test/https://media.example/live/en.m3u8\"\n"
               "#EXT-X-I-FRAME-STREAM-INF:BANDWIDTH=90000,URI=\"http://relay.test/https://media.example/live/iframes.m3u8\"\n"
               "#EXT-X-STREAM-INF:BANDWIDTH=800000,AUDIO=\"a\"\nhttp://relay.test/https://media.example/live/low.m3u8\n"_ba;
        // An I-frame variant alone makes the playlist a master, so TARGETDURATION is dropped here
        // as well.
        QTest::newRow("a master of I-frame variants alone")
            << "#EXTM3U\n#EXT-X-TARGETDURATION:6\n#EXT-X-I-FRAME-STREAM-INF:BANDWIDTH=90000,URI=\"iframes.m3u8\"\n"_ba
            << "#EXTM3U\n#EXT-X-I-FRAME-STREAM-INF:BANDWIDTH=90000,URI=\"http://relay.test/https://media.example/live/iframes.m3u8\"\n"_ba;
    }
    void aMasterGoesOnAsAMasterOnly()
    {
        QFETCH(QByteArray, playlist);
        QFETCH(QByteArray, expected);
        QCOMPARE(passedOn(playlist), expected);
    }

    void playlistsAreKnownByTypeOrAddress_data()
    {
        QTest::addColumn<QByteArray>("contentType");
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("playlist");
        // Either HLS content type counts, and parameters after the type are ignored.
        QTest::newRow("HLS type") << "application/vnd.apple.mpegurl"_ba << u"https://a.example/live"_s << true;
        QTest::newRow("older type") << "audio/x-mpegURL; charset=utf-8"_ba << u"https://a.example/live"_s << true;
        // A generic type falls back to the path's extension, matched regardless of case and
        // regardless of the query.
        QTest::newRow("generic type, playlist address")
            << "application/octet-stream"_ba << u"https://a.example/live/index.M3U8?x=1"_s << true;
        QTest::newRow("video") << "video/mp4"_ba << u"https://a.example/clip.mp4"_s << false;
    }
    void playlistsAreKnownByTypeOrAddress()
    {
        QFETCH(QByteArray, contentType);
        QFETCH(QString, address);
        QFETCH(bool, playlist);
        QCOMPARE(HlsPlaylist::isPlaylist(contentType, QUrl(address)), playlist);
    }
};

APP_TEST_MAIN(HlsPlaylistTest)
#include "tst_hlsplaylist.moc"
