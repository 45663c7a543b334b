/*
 * Drives PhotosClient::requestPhotos against a local fixture server for the Tumblr, Flickr and
 * WordPress providers. It checks the request address each provider builds, how each maps a canned
 * answer to photos, how bodies are decoded by charset, and what a failed or misconfigured request
 * hands back. Every case goes through fetch, which starts one request, waits for its single
 * completion and records it in an Outcome. The API roots point at the fixture server for the whole
 * run, and init clears the server's log so each case sees only its own requests. The API key holds
 * characters that must be escaped in the query and must never reach the log.
 */
#include "FixtureServer.h"
#include "LogCapture.h"
#include "ScopedConfig.h"
#include "TestEnvironment.h"
#include "WaitUntilQuiet.h"
#include "listkit/records/WPPost.h"
#include "social/photos/FlickrProvider.h"
#include "social/photos/PhotosClient.h"
#include "social/photos/TumblrProvider.h"
#include "social/photos/WordpressProvider.h"

#include <QThread>

using namespace Qt::StringLiterals;

namespace {

// Holds "%1", which a second arg() call would take for a place marker.
const QString kKey = u"key+%1/="_s;
// kKey percent-encoded as a query value: + becomes %2B, % becomes %25, / becomes %2F and = becomes
// %3D.
const QString kEncodedKey = u"key%2B%251%2F%3D"_s;
// The Flickr tail after the id: twenty photos per page, then the page number, which each row
// appends.
const QString kFlickrExtras = u"&format=json&extras=path_alias,url_o,url_c,url_b,url_z&per_page=20&page="_s;

enum class Source { Tumblr, Flickr, Wordpress };

// Wordpress, and any value outside the enum, reach the return after the switch, so both get a
// WordpressProvider.
PhotosClient::Provider providerFor(Source source)
{
    switch (source) {
    case Source::Tumblr:
        return std::make_shared<TumblrProvider>();
    case Source::Flickr:
        return std::make_shared<FlickrProvider>();
    case Source::Wordpress:
        break;
    }
    return std::make_shared<WordpressProvider>();
}

// "full | thumbnail" per photo, "-" for a missing address.
QStringList addresses(const QList<Photo> &photos)
{
    QStringList lines;
    for (const Photo &photo : photos)
        lines.append(photo.url_full.value_or(u"-"_s) + u" | "_s + photo.url_thumbnail.value_or(u"-"_s));
    return lines;
}

// What the client handed back for one request.
struct Outcome
{
    // How many times the completion ran; fetch waits for exactly one.
    int calls = 0;
    bool success = false;
    std::optional<QList<Photo>> photos;
    bool onMainThread = false;
};

} // namespace

// Lets Source travel in a QTest data column.
Q_DECLARE_METATYPE(Source)

class PhotosClientTest : public QObject
{
    Q_OBJECT

    FixtureServer server;
    std::unique_ptr<ScopedConfig> settings;

    Outcome fetch(Source source, const QStringList &params, qint64 page = 1)
    {
        Outcome outcome;
        // The callback is tied to this context, which lives only until fetch returns, so the
        // completion has to arrive during the wait below.
        QObject context;
        PhotosClient().requestPhotos(providerFor(source), params, page, &context,
                                     [&](bool success, const std::optional<QList<Photo>> &photos) {
                                         ++outcome.calls;
                                         outcome.success = success;
                                         outcome.photos = photos;
                                         // True when the callback ran on the thread the test
                                         // object lives in, the main thread.
                                         outcome.onMainThread = QThread::currentThread() == thread();
                                     });
        // A second completion would have been queued behind the first.
        [&] {
            // QTRY_COMPARE and QVERIFY leave through a bare return on failure, which a method
            // returning Outcome cannot do, hence the immediately invoked void lambda; a failure
            // still marks the test failed.
            QTRY_COMPARE(outcome.calls, 1);
            QVERIFY(waitUntilQuiet());
        }();
        return outcome;
    }

private Q_SLOTS:
    void initTestCase()
    {
        // Each provider's API root points at the fixture server under its own prefix, and both
        // keys get kKey so the escaping and log checks have something to find; the config object
        // is kept for the whole run.
        settings = std::make_unique<ScopedConfig>([this](Config::Settings &config) {
            config.tumblrApiRoot = server.base() + u"/tumblr"_s;
            config.flickrApiRoot = server.base() + u"/flickr"_s;
            config.wordpressComApiRoot = server.base() + u"/wpcom"_s;
            config.tumblrApiKey = kKey;
            config.flickrApiKey = kKey;
        });
    }
    // Clears the server's record so targets() in each case lists only that case's requests.
    void init() { server.clearLog(); }
    // Lets any late reply finish before the next case starts.
    void cleanup() { QVERIFY(waitUntilQuiet()); }

    void buildsAddresses_data()
    {
        QTest::addColumn<Source>("source");
        QTest::addColumn<QStringList>("params");
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("target");
        const QString tumblr = u"/tumblr/v2/blog/harbour-lights.tumblr.com/posts?api_key="_s + kEncodedKey
                               + u"&type=photo"_s;
        // A gallery goes to flickr.galleries.getPhotos and a photo set to
        // flickr.photosets.getPhotos; both carry the escaped key.
        const QString galleries = u"/flickr/services/rest/?method=flickr.galleries.getPhotos&api_key="_s + kEncodedKey;
        const QString photosets = u"/flickr/services/rest/?method=flickr.photosets.getPhotos&api_key="_s + kEncodedKey;
        // Tumblr asks for photo posts of the blog's .tumblr.com host; offset is (page - 1) * 20,
        // so page 1 gives 0.
        QTest::newRow("tumblr page 1") << Source::Tumblr << QStringList{u"harbour-lights"_s} << 1
                                       << tumblr + u"&offset=0&limit=20"_s;
        // Page 3 starts at offset (3 - 1) * 20 = 40.
        QTest::newRow("tumblr page 3") << Source::Tumblr << QStringList{u"harbour-lights"_s} << 3
                                       << tumblr + u"&offset=40&limit=20"_s;
        // The blog name is escaped, so / and ? stay inside the host name instead of opening a new
        // path or query.
        QTest::newRow("tumblr blog name cannot change the path")
            << Source::Tumblr << QStringList{u"a/b?c"_s} << 1
            << u"/tumblr/v2/blog/a%2Fb%3Fc.tumblr.com/posts?api_key="_s + kEncodedKey
                   + u"&type=photo&offset=0&limit=20"_s;
        QTest::newRow("flickr gallery") << Source::Flickr << QStringList{u"72157721"_s, u"gallery"_s} << 1
                                        << galleries + u"&gallery_id=72157721"_s + kFlickrExtras + u"1"_s;
        // The kind is matched case by case: only lowercase gallery asks for a gallery, so Gallery
        // goes the photo-set way, like album.
        QTest::newRow("flickr Gallery is a photo set")
            << Source::Flickr << QStringList{u"72157721"_s, u"Gallery"_s} << 2
            << photosets + u"&photoset_id=72157721"_s + kFlickrExtras + u"2"_s;
        QTest::newRow("flickr album") << Source::Flickr << QStringList{u"72157721"_s, u"album"_s} << 1
                                      << photosets + u"&photoset_id=72157721"_s + kFlickrExtras + u"1"_s;
        // An & in the id is escaped to %26 and = to %3D, so the id cannot add a page parameter of
        // its own.
        QTest::newRow("flickr id with &") << Source::Flickr << QStringList{u"7215&page=9"_s, u"gallery"_s} << 1
                                          << galleries + u"&gallery_id=7215%26page%3D9"_s + kFlickrExtras + u"1"_s;
    }
    void buildsAddresses()
    {
        QFETCH(Source, source);
        QFETCH(QStringList, params);
        QFETCH(int, page);
        QFETCH(QString, target);
        LogCapture log;
        fetch(source, params, page);
        // Exactly one request, to exactly this path and query.
        QCOMPARE(server.targets(), QStringList{target});
        // The key travels in the query, which the log leaves out.
        QCOMPARE(log.lines().first(), u"Requesting: "_s + server.base() + target.left(target.indexOf(u'?')));
        // No line of the log, the request line included, may hold the raw key.
        QVERIFY(!log.lines().join(u'\n').contains(kKey));
    }

    void mapsAnswers_data()
    {
        QTest::addColumn<Source>("source");
        QTest::addColumn<QStringList>("params");
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<QStringList>("photos");
        const QStringList blog{u"harbour-lights"_s};
        // Text posts are skipped and photo posts keep the answer's order; each expected line reads
        // full | thumbnail, as addresses() writes it.
        QTest::newRow("tumblr photo posts only, in order")
            << Source::Tumblr << blog << u"social/tumblr/text_and_photo_posts.json"_s
            << QStringList{
                   u"https://64.media.tumblr.com/a1/tumblr_quay_1280.jpg | https://64.media.tumblr.com/a1/tumblr_quay_640.jpg"_s,
                   u"https://64.media.tumblr.com/b2/tumblr_gulls_1280.jpg | https://64.media.tumblr.com/b2/tumblr_gulls_640.jpg"_s};
        // Of two 640-wide sizes, the one listed later becomes the thumbnail.
        QTest::newRow("tumblr: the later 640 wins")
            << Source::Tumblr << blog << u"social/tumblr/two_640_sizes.json"_s
            << QStringList{
                   u"https://64.media.tumblr.com/c3/tumblr_fog_1280.jpg | https://64.media.tumblr.com/c3/tumblr_fog_640_v2.jpg"_s};
        // Without a 640 size, the original address is used for both columns.
        QTest::newRow("tumblr: no 640, the original")
            << Source::Tumblr << blog << u"social/tumblr/no_640_size.json"_s
            << QStringList{
                   u"https://64.media.tumblr.com/d4/tumblr_buoy_500.jpg | https://64.media.tumblr.com/d4/tumblr_buoy_500.jpg"_s};
        // " | " means both addresses are present but empty, since a missing one would print -, so
        // a post with no photos still yields one photo of empty strings.
        QTest::newRow("tumblr: no photos in the post")
            << Source::Tumblr << blog << u"social/tumblr/empty_photos.json"_s << QStringList{u" | "_s};
        // An error document is still a successful request: mapsAnswers checks success and gets an
        // empty list.
        QTest::newRow("tumblr: 401 document")
            << Source::Tumblr << blog << u"social/tumblr/unauthorized.json"_s << QStringList();
        // The JSON comes wrapped in a jsonFlickrApi( ) call and ends with a newline; url_c serves
        // as both full and thumbnail.
        QTest::newRow("flickr gallery, wrapped, trailing newline")
            << Source::Flickr << QStringList{u"72157721"_s, u"gallery"_s} << u"social/flickr/gallery.json"_s
            << QStringList{
                   u"https://live.staticflickr.com/65535/53601_a1b2c3_c.jpg | https://live.staticflickr.com/65535/53601_a1b2c3_c.jpg"_s,
                   u"https://live.staticflickr.com/65535/53602_d4e5f6_c.jpg | https://live.staticflickr.com/65535/53602_d4e5f6_c.jpg"_s};
        // A photo without url_c yields empty strings, not missing addresses.
        QTest::newRow("flickr photo set, unwrapped, one without url_c")
            << Source::Flickr << QStringList{u"72177720301"_s, u"album"_s} << u"social/flickr/photoset.json"_s
            << QStringList{
                   u"https://live.staticflickr.com/65535/53611_0a1b2c_c.jpg | https://live.staticflickr.com/65535/53611_0a1b2c_c.jpg"_s,
                   u" | "_s};
        // A gallery answer read as a photo set finds no photos but still succeeds.
        QTest::newRow("flickr gallery read as a photo set") << Source::Flickr << QStringList{u"72157721"_s, u"album"_s}
                                                            << u"social/flickr/gallery.json"_s << QStringList();
        // A stat of fail in the answer gives an empty list, not a failure.
        QTest::newRow("flickr stat: fail")
            << Source::Flickr << QStringList{u"1"_s, u"album"_s} << u"social/flickr/not_found.json"_s << QStringList();
        // A site address as the only parameter reads that site's own REST API; a post without
        // featured media has neither address and prints - | -.
        QTest::newRow("wordpress site: medium picture, none without featured media")
            << Source::Wordpress << QStringList{u"{{base}}/wp-json/wp/v2/"_s} << u"articles/wordpress/list_page1.json"_s
            << QStringList{u"{{base}}/uploads/1.png | {{base}}/uploads/1-300.png"_s,
                           u"{{base}}/uploads/2.png | {{base}}/uploads/2-300.png"_s, u"- | -"_s};
        // A host name plus a second parameter goes to the WordPress.com API for that site; the
        // full address keeps its %20, and an empty featured image gives an empty full address and
        // no thumbnail at all.
        QTest::newRow("hosted wordpress: thumbnail, empty featured image")
            << Source::Wordpress << QStringList{u"harbour.example.com"_s, u"photos"_s}
            << u"articles/wordpress/jetpack_posts.json"_s
            << QStringList{
                   u"https://harbour.example.com/files/2024/03/dusk%20boat.jpg | https://harbour.example.com/files/2024/03/dusk-thumb.jpg"_s,
                   u" | -"_s};
    }
    void mapsAnswers()
    {
        QFETCH(Source, source);
        QFETCH(QStringList, params);
        QFETCH(QString, fixture);
        QFETCH(QStringList, photos);
        // {{base}} is swapped for the fixture server's address in the first parameter and in the
        // expected lines alike.
        params[0].replace(u"{{base}}"_s, server.base());
        photos.replaceInStrings(u"{{base}}"_s, server.base());
        // All four providers' paths serve the same fixture, so whichever request the provider
        // makes finds it.
        server.routeFile(u"/tumblr/v2/blog/harbour-lights.tumblr.com/posts"_s, fixture);
        server.routeFile(u"/flickr/services/rest/"_s, fixture);
        server.routeFile(u"/wp-json/wp/v2/posts?_embed=1&page=1"_s, fixture);
        server.routeFile(u"/wpcom/rest/v1.1/sites/harbour.example.com/posts"_s, fixture);
        const Outcome outcome = fetch(source, params);
        // One completion, a success, delivered on the main thread with a list.
        QCOMPARE(outcome.calls, 1);
        QVERIFY(outcome.success);
        QVERIFY(outcome.onMainThread);
        QVERIFY(outcome.photos);
        QCOMPARE(addresses(*outcome.photos), photos);
    }

    // Posts the providers fill with a thumbnail size of the featured image, and the fallbacks.
    void wordpressThumbnailOrder()
    {
        auto post = [](std::optional<QString> thumbnailSize, std::optional<QString> smaller,
                       std::optional<QString> full) {
            auto record = std::make_shared<WPPost>();
            record->featured_media.sizes.thumbnail = thumbnailSize;
            record->thumbnail.url = smaller;
            record->featured_media.url = full;
            return record;
        };
        // First post: the thumbnail size wins. Second: an empty thumbnail size counts as none and
        // falls back to thumbnail.url. Third: with neither, the full address serves as thumbnail
        // too. In each post the full address is featured_media.url.
        const WPRecordList posts{post(u"t.jpg"_s, u"m.jpg"_s, u"f.jpg"_s), post(u""_s, u"m.jpg"_s, u"f.jpg"_s),
                                 post({}, {}, u"f.jpg"_s)};
        QCOMPARE(addresses(WordpressProvider::photosFromPosts(posts)),
                 QStringList({u"f.jpg | t.jpg"_s, u"f.jpg | m.jpg"_s, u"f.jpg | f.jpg"_s}));
    }

    // Text by the answer's charset, else UTF-8, as JSON is.
    void decodesByCharset_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QByteArray>("contentType");
        // An unwrapped Flickr gallery answer whose url_c holds é as its two UTF-8 bytes.
        const QByteArray photo = "{\"photos\":{\"photo\":[{\"url_c\":\"https://example.org/Caf\xc3\xa9.jpg\"}]}}";
        QTest::newRow("latin-1 with its charset")
            << QByteArray(photo).replace("\xc3\xa9", "\xe9") << QByteArray("application/json; charset=\"ISO-8859-1\"");
        QTest::newRow("utf-8 without a charset") << photo << QByteArray("application/json");
        // A charset that cannot be resolved falls back to UTF-8 rather than failing.
        QTest::newRow("unknown charset as utf-8") << photo << QByteArray("application/json; charset=x-unheard-of");
    }
    void decodesByCharset()
    {
        QFETCH(QByteArray, body);
        QFETCH(QByteArray, contentType);
        // The Flickr path answers with this body under this Content-Type.
        server.route(u"/flickr/services/rest/"_s, body, 200, contentType);
        const Outcome outcome = fetch(Source::Flickr, {u"1"_s, u"gallery"_s});
        QVERIFY(outcome.photos);
        QCOMPARE(addresses(*outcome.photos),
                 QStringList{u"https://example.org/Café.jpg | https://example.org/Café.jpg"_s});
    }

    // The status plays no part: any answer with a body is a page.
    void failures_data()
    {
        QTest::addColumn<Source>("source");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("status"); // 0: nothing listens
        QTest::addColumn<bool>("success");
        QTest::newRow("closed port") << Source::Tumblr << QByteArray() << 0 << false;
        QTest::newRow("html page: an empty page")
            << Source::Tumblr << QByteArray("<html><body>Busy</body></html>") << 503 << true;
        QTest::newRow("empty body") << Source::Flickr << QByteArray() << 200 << false;
        QTest::newRow("wordpress failure") << Source::Wordpress << QByteArray() << 0 << false;
    }
    void failures()
    {
        QFETCH(Source, source);
        QFETCH(QByteArray, body);
        QFETCH(int, status);
        QFETCH(bool, success);
        // A zero status points the roots at a port where nothing listens; the trailing slash is
        // stripped so the appended paths don't get a doubled one.
        const QString base = status ? server.base() : FixtureServer::closedPortUrl().toString(QUrl::StripTrailingSlash);
        // Both paths are routed whichever source runs; the Tumblr one as text/html, like the busy
        // page.
        server.route(u"/tumblr/v2/blog/harbour-lights.tumblr.com/posts"_s, body, status, "text/html");
        server.route(u"/flickr/services/rest/"_s, body, status);
        // For this case only, the Tumblr and Flickr roots follow base.
        ScopedConfig roots([&](Config::Settings &config) {
            config.tumblrApiRoot = base + u"/tumblr"_s;
            config.flickrApiRoot = base + u"/flickr"_s;
        });
        LogCapture log;
        // WordPress takes its site from the first parameter, so it gets base too; the others read
        // harbour-lights as the blog, and Flickr reads album as its kind.
        const QStringList params{source == Source::Wordpress ? base + u"/wp-json/wp/v2/"_s : u"harbour-lights"_s,
                                 u"album"_s};
        const Outcome outcome = fetch(source, params);
        QCOMPARE(outcome.calls, 1);
        QCOMPARE(outcome.success, success);
        QVERIFY(outcome.onMainThread);
        // Photos come back exactly when the request succeeded, and any list that comes is empty.
        QCOMPARE(outcome.photos.has_value(), success);
        QVERIFY(!outcome.photos || outcome.photos->isEmpty());
        // Failure paths must keep the key out of the log too.
        QVERIFY(!log.lines().join(u'\n').contains(kKey));
    }

    void missingArguments_data()
    {
        QTest::addColumn<Source>("source");
        QTest::addColumn<QStringList>("params");
        QTest::newRow("tumblr without a blog") << Source::Tumblr << QStringList();
        // Flickr needs both an id and a kind; one parameter is not enough.
        QTest::newRow("flickr without its kind") << Source::Flickr << QStringList{u"72157721"_s};
        QTest::newRow("wordpress without a site") << Source::Wordpress << QStringList();
    }
    void missingArguments()
    {
        QFETCH(Source, source);
        QFETCH(QStringList, params);
        LogCapture log;
        const Outcome outcome = fetch(source, params);
        // A bad configuration fails with no photos, logs only Invalid configuration and sends
        // nothing to the server.
        QVERIFY(!outcome.success && !outcome.photos);
        QCOMPARE(log.lines(), QStringList{u"Invalid configuration"_s});
        QVERIFY(server.requests().isEmpty());
    }
};

APP_TEST_MAIN(PhotosClientTest)
#include "tst_photosclient.moc"
