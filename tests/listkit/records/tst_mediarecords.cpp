/*
 * Tests how songs are parsed from a track search response, and the default state of song and video
 * records. parseTracks reads the "collection" array of a JSON object in order, and the fixture's
 * three tracks cover full, partial and missing fields. Every other response shape gives an empty
 * list. New records start with every optional field absent and every number at zero.
 */
#include "FixtureServer.h"
#include "TestEnvironment.h"
#include "listkit/records/SoundCloudSong.h"
#include "listkit/records/Video.h"
#include "platform/json/JsonRead.h"

#include <QApplication>

class MediaRecordsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void parsesTracksInOrder()
    {
        const auto songs = SoundCloudSong::parseTracks(
            *JsonRead::document(FixtureServer::fixture(QStringLiteral("listkit/tracks.json"))));
        QCOMPARE(songs.size(), 3);

        const SoundCloudSong &first = *songs.at(0);
        QCOMPARE(first.title, QStringLiteral("Morning Set"));
        QCOMPARE(first.trackID, QStringLiteral("123456789012"));
        QCOMPARE(first.stream_url, QStringLiteral("https://api.example.test/tracks/123456789012/stream"));
        QCOMPARE(first.userName, QStringLiteral("dj_sunrise"));
        QCOMPARE(first.userAvatar, QStringLiteral("https://i1.example.test/avatars-7-large.jpg"));
        QCOMPARE(first.artWorkURLHigh,
                 QStringLiteral("https://i1.example.test/artworks-000-t500x500.jpg?t500x500.jpg"));
        QCOMPARE(first.duration, 61000);
        // userDict keeps the whole user JSON value next to the fields taken from it.
        QVERIFY(first.userDict->isObject());

        const SoundCloudSong &second = *songs.at(1);
        QCOMPARE(second.trackID, QStringLiteral("track-2"));
        // Without "large.jpg" in the artwork address, the high-resolution address is the same as
        // artWorkURL.
        QCOMPARE(second.artWorkURLHigh, second.artWorkURL); // no "large.jpg": copied unchanged
        QCOMPARE(second.duration, 0);
        QCOMPARE(second.userAvatar, QString());

        const SoundCloudSong &third = *songs.at(2);
        QCOMPARE(third.artWorkURL, QString());
        // With no artwork, artWorkURL is empty and artWorkURLHigh is absent, not empty.
        QVERIFY(!third.artWorkURLHigh);
        // A JSON null user still sets userDict, to a null value, which differs from a new record
        // where userDict is absent; the name and stream address read as empty.
        QVERIFY(third.userDict && third.userDict->isNull());
        QCOMPARE(third.userName, QString());
        QCOMPARE(third.stream_url, QString());
    }

    // The rows cover a bare string, a missing key, a null, an object, an empty array and a
    // top-level array.
    void otherShapesGiveNoTracks_data()
    {
        QTest::addColumn<QByteArray>("response");
        QTest::newRow("bare value") << QByteArray(R"("collection")");
        QTest::newRow("no collection") << QByteArray(R"({"tracks": []})");
        QTest::newRow("null collection") << QByteArray(R"({"collection": null})");
        QTest::newRow("object collection") << QByteArray(R"({"collection": {"id": 1}})");
        QTest::newRow("empty collection") << QByteArray(R"({"collection": []})");
        QTest::newRow("top-level array") << QByteArray(R"([{"title": "x"}])");
    }
    void otherShapesGiveNoTracks()
    {
        QFETCH(QByteArray, response);
        QVERIFY(SoundCloudSong::parseTracks(*JsonRead::document(response)).isEmpty());
    }

    void newRecordsStartEmpty()
    {
        const SoundCloudSong song;
        // A new song has an empty title, zero duration and no artwork or user.
        QVERIFY(song.title.isEmpty() && !song.duration && !song.artWorkURL && !song.userDict);
        const Video video;
        // Thumbnail addresses and sizes start unset, along with the direct address, title and
        // publish date.
        QVERIFY(!video.thumbnails.high.url && !video.thumbnails.default_.url && !video.thumbnails.medium.width);
        QVERIFY(!video.directUrl && !video.title && !video.publishedAt);
    }
};

APP_TEST_MAIN(MediaRecordsTest)
#include "tst_mediarecords.moc"
