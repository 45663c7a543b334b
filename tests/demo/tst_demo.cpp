/*
 * Runs the demo build end to end against a local DemoServer. initTestCase starts the server on a
 * free port and reads the "demo" preset from CMakePresets.json, moving the preset's fixed port to
 * the server's. It then parses the configuration and each overview it names, and stores their
 * sections and tabs. Each tab becomes a data row, and the fetcher matching its type makes the
 * app's own request into a Fetched; waitFor then waits on its done flag. Other tests check a shop
 * search, the checkout page after a cookie cart hand-over, byte ranges on the web clip, that every
 * server address in the content answers, and that no setting or content text points off the
 * machine.
 */
#include "DemoServer.h"
#include "ScopedConfig.h"
#include "SourceTree.h"
#include "TestEnvironment.h"
#include "app/config/ConfigParser.h"
#include "articles/web/WebPageContent.h"
#include "articles/wordpress/WordpressClient.h"
#include "media/audio/AudioViewController.h"
#include "media/soundcloud/SoundCloudAPI.h"
#include "media/vimeo/VimeoClient.h"
#include "media/youtube/YoutubeClient.h"
#include "platform/av/IcyStreamConnection.h"
#include "platform/av/StreamBuffer.h"
#include "platform/feed/FeedParser.h"
#include "platform/geo/GeoJsonParser.h"
#include "platform/network/HttpClient.h"
#include "platform/network/HttpSession.h"
#include "shop/api/WooOS.h"
#include "shop/cart/Cart.h"
#include "shop/checkout/CheckoutAddress.h"
#include "shop/checkout/CookieCart.h"
#include "shop/models/WooProduct.h"
#include "social/facebook/FacebookProvider.h"
#include "social/instagram/InstagramProvider.h"
#include "social/model/SocialClient.h"
#include "social/photos/FlickrProvider.h"
#include "social/photos/PhotosClient.h"
#include "social/photos/TumblrProvider.h"
#include "social/photos/WordpressProvider.h"
#include "social/pinterest/PinterestProvider.h"
#include "social/twitter/TwitterProvider.h"

#include <QApplication>
#include <QDirIterator>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace {

// What one fetch gave: how many records the answer parsed into, or why it failed.
struct Fetched
{
    // Set on every path a fetcher can end, failures included, because waitFor waits for this flag
    // alone.
    bool done = false;
    // The number of records the answer parsed into; everyProviderAnswers passes only when this is
    // above zero.
    qsizetype records = 0;
    // Reported as the test's message when the record count falls short; left empty on success.
    QString failure;
};

using Fetch = void (*)(const QStringList &params, QObject *context, Fetched *result);

// A ConfigParser whose answers go to a Fetched; it lives as long as its parent.
class ParserWaiter : public QObject, public ConfigParserDelegate
{
public:
    // The parser is this object's child and reports to it, so its answers land in finish. The
    // waiter's parent is the caller's context, so it stays alive after the call that made it
    // returns.
    ParserWaiter(Fetched *result, QObject *parent)
        : QObject(parent)
        , parser(new ConfigParser(this))
        , m_result(result)
    {
        parser->setDelegate(this);
    }
    // Public so the caller can start parseConfig or parseOverview once the delegate is set.
    ConfigParser *parser;
    // Filled only by configParserDidParseSections; initTestCase reads it after waitFor returns.
    QList<Section> sections;
    QList<Tab> tabs;

    // A failure counts as zero records, so the caller's check fails with the parser's error text.
    void configParserDidFail(const QString &error) override { finish(0, error); }
    void configParserDidParseSections(const QList<Section> &parsed) override
    {
        sections = parsed;
        finish(parsed.size(), {});
    }
    void configParserDidParseOverview(const QList<Tab> &parsed) override
    {
        tabs = parsed;
        finish(parsed.size(), {});
    }

private:
    // Whichever delegate callback comes first marks the result done; a later one would overwrite
    // it.
    void finish(qsizetype records, const QString &failure) { *m_result = {true, records, failure}; }
    Fetched *m_result;
};

// The first param is the site, the second an optional category; only page 1 is asked for. Records
// are counted even when success is false, but the failure text is set only then.
void fetchPosts(const QStringList &params, QObject *context, Fetched *result)
{
    RequestParams request;
    request.page = 1;
    if (!params.value(1).isEmpty())
        request.category = params.value(1);
    WordpressClient().getContent(
        params.value(0), request, RecordType::Post, context,
        [result](bool success, const std::optional<WPRecordList> &records) {
            *result = {true, records ? records->size() : 0, success ? QString() : u"the posts did not load"_s};
        });
}

// A YouTube tab's first page: a channel's newest videos or a playlist, with the tab's key.
void fetchYoutube(const QStringList &params, QObject *context, Fetched *result)
{
    // Any second param other than "playlist" means a channel. The first and third params are
    // passed as they stand.
    const auto type = params.value(1) == u"playlist"_s ? YoutubeRequestType::playlist : YoutubeRequestType::channel;
    YoutubeClient::requestVideos(params.value(0), params.value(2), type, std::nullopt, std::nullopt, context,
                                 [result](bool success, const std::optional<QString> &,
                                          const QList<std::shared_ptr<Video>> &videos) {
                                     *result = {true, videos.size(), success ? QString() : u"no videos"_s};
                                 });
}

// A second param of "album" lists an album, anything else a user's videos; only page 1 is asked
// for.
void fetchVimeo(const QStringList &params, QObject *context, Fetched *result)
{
    const auto kind = params.value(1) == u"album"_s ? VimeoListKind::album : VimeoListKind::user;
    VimeoClient::requestVideos(params.value(0), kind, std::nullopt, 1, context,
                               [result](bool success, bool, const QList<std::shared_ptr<Video>> &videos) {
                                   *result = {true, videos.size(), success ? QString() : u"no videos"_s};
                               });
}

// A SoundCloud tab's first page of tracks, with a token first as the audio list asks.
void fetchTracks(const QStringList &params, QObject *context, Fetched *result)
{
    // Without a token the tracks are never requested, and the result ends with zero records.
    SoundCloudAPI::requestAccessToken(context, [params, context, result](const QString &token, bool obtained) {
        if (!obtained) {
            *result = {true, 0, u"no token"_s};
            return;
        }
        // The address comes from the audio screen's own tracksAddress with the tab's params, so
        // the request is the one the screen would make.
        SoundCloudAPI::shared().requestTracks(
            token, AudioViewController::tracksAddress(params, 0, 50), context,
            [result](const auto &tracks, const auto &error) {
                *result = {true, tracks ? tracks->size() : 0, error.value_or(QString())};
            });
    });
}

// The feed's item count is the record count, and its error text passes through unchanged.
void fetchFeed(const QStringList &params, QObject *context, Fetched *result)
{
    platform::FeedParser(QUrl(params.value(0))).parse(context, [result](const platform::FeedResult &feed) {
        *result = {true, feed.items.size(), feed.errorText};
    });
}

// The waiter's parent is the context, so it outlives this call until its delegate answer arrives;
// the record count is the overview's tab count.
void fetchOverview(const QStringList &params, QObject *context, Fetched *result)
{
    (new ParserWaiter(result, context))->parser->parseOverview(params.value(0));
}

// A web page tab, or an entry that opens its address outside: the page must be there.
void fetchPage(const QStringList &params, QObject *context, Fetched *result)
{
    // A local file is a page shipped with the app. A missing file has size 0 in QFileInfo, so it
    // counts as no page.
    const WebPageContent page = WebPageContent::resolve(params, {});
    if (page.url.isLocalFile()) {
        const bool packaged = QFileInfo(page.url.toLocalFile()).size() > 0;
        *result = {true, packaged ? 1 : 0, packaged ? QString() : u"no packaged page"_s};
        return;
    }
    // A remote page passes only with a successful, non-empty body.
    platform::HttpClient::get(page.url, context, [result](const platform::HttpResponse &response) {
        *result = {true, response.isSuccess() && !response.body.isEmpty() ? 1 : 0, response.errorText};
    });
}

// A map tab's layer, read as the map reads it.
void fetchLayer(const QStringList &params, QObject *context, Fetched *result)
{
    // The body goes through the same GeoJSON parser as the map. The feature count is the record
    // count, and a parse failure replaces the HTTP error with the parser's reason.
    platform::HttpClient::get(QUrl(params.value(0)), context, [result](const platform::HttpResponse &response) {
        platform::GeoJsonParser parser(response.body);
        const bool read = parser.parse();
        *result = {true, parser.features().size(), read ? response.errorText : parser.errorReason()};
    });
}

// A radio tab: the station's first title, read from its live stream as the radio reads it.
void fetchRadioTitle(const QStringList &params, QObject *context, Fetched *result)
{
    // The connection has no parent; finish schedules its deletion. The buffer holds 64 KiB.
    auto *connection = new platform::IcyStreamConnection(QUrl(params.value(0)),
                                                         std::make_shared<platform::StreamBuffer>(64 * 1024), 1);
    // The first answer ends the listening, and the buffer goes with the connection that fills it.
    const auto finish = [=](qsizetype records, const QString &failure) {
        // A title and a failure can both arrive. Only the first one is recorded, so the connection
        // is scheduled for deletion once.
        if (result->done)
            return;
        *result = {true, records, failure};
        connection->deleteLater();
    };
    QObject::connect(connection, &platform::IcyStreamConnection::titleReceived, context,
                     [=](const platform::IcyMetadataReader::Title &title) {
                         // A title without a track counts zero records. The message applies only
                         // in that case, since a record count of one passes.
                         finish(title.track ? 1 : 0, u"a title without its name"_s);
                     });
    QObject::connect(connection, &platform::IcyStreamConnection::failed, context,
                     [=](const QString &reason) { finish(0, reason); });
    // Both signals are connected before start, so an answer sent while starting is still caught.
    connection->start();
}

// A live stream tab: its address answers with sound or pictures.
void fetchStream(const QStringList &params, QObject *context, Fetched *result)
{
    // The Content-Type must start with "audio/" or "video/". For example, "audio/mpeg" passes,
    // while "text/html" fails with "not a media answer" whatever the HTTP status.
    platform::HttpClient::get(QUrl(params.value(0)), context, [result](const platform::HttpResponse &response) {
        const QByteArray type = response.header("Content-Type");
        const bool media = type.startsWith("audio/") || type.startsWith("video/");
        *result = {true, response.isSuccess() && media && !response.body.isEmpty() ? 1 : 0,
                   media ? response.errorText : u"not a media answer"_s};
    });
}

// A shop tab's first page of products, in a new session as the grid starts one, narrowed to the
// tab's category when it names one.
void fetchProducts(const QStringList &params, QObject *context, Fetched *result)
{
    // Without a session no request is made, and the result ends with zero records.
    if (!WooOS::startWithSettings()) {
        *result = {true, 0, u"no shop session"_s};
        return;
    }
    // Page 1 always; a category is added only when the first param names one.
    QList<WooProductRequestParameter> parameters{WooProductRequestParameter::page(1)};
    if (!params.value(0).isEmpty())
        parameters.append(WooProductRequestParameter::category(params.value(0)));
    WooProduct::requestProducts(parameters, context, [result](bool, const auto &products, const auto &error) {
        *result = {true, products ? products->size() : 0, error.value_or(QString())};
    });
}

// A photo grid's first page through the app's photo client, from the source the type names.
template <typename Provider>
void fetchPhotos(const QStringList &params, QObject *context, Fetched *result)
{
    // Each call builds a fresh provider of the given type and passes the tab's params whole,
    // asking for page 1.
    PhotosClient().requestPhotos(
        std::make_shared<Provider>(), params, 1, context,
        [result](bool success, const std::optional<QList<Photo>> &photos) {
            *result = {true, photos ? photos->size() : 0, success ? QString() : u"the photos did not load"_s};
        });
}

// A social tab's first page, through the app's social client with the key the feed screen hands it.
void fetchSocialPage(std::shared_ptr<const SocialProvider> provider, const std::optional<QString> &key,
                     const QStringList &params, QObject *context, Fetched *result)
{
    // Only page 1 is asked for. The key is passed as the caller chose it: from the params, from
    // the configuration, or none.
    SocialRequestParams request;
    request.page = 1;
    SocialClient().requestItems(
        params.value(0), key, request, std::move(provider), context,
        [result](bool success, const std::optional<SocialItems> &items, const auto &) {
            *result = {true, items ? items->size() : 0, success ? QString() : u"the posts did not load"_s};
        });
}

// One row per provider type of the demo configuration: the app's own client for its first answer.
const QHash<QString, Fetch> &fetchers()
{
    // Keys are lowercase, and everyProviderAnswers lowercases a tab's type before lookup. Several
    // types share one fetcher: the three wordpress post kinds use fetchPosts, and webview and
    // custom both use fetchPage.
    static const QHash<QString, Fetch> table{
        {u"wordpress"_s, fetchPosts},
        {u"wordpress_video"_s, fetchPosts},
        {u"youtube"_s, fetchYoutube},
        {u"vimeo"_s, fetchVimeo},
        {u"wordpress_audio"_s, fetchPosts},
        {u"soundcloud"_s, fetchTracks},
        {u"rss"_s, fetchFeed},
        {u"overview"_s, fetchOverview},
        {u"webview"_s, fetchPage},
        {u"radio"_s, fetchRadioTitle},
        {u"maps"_s, fetchLayer},
        {u"stream"_s, fetchStream},
        {u"custom"_s, fetchPage},
        {u"tumblr"_s, fetchPhotos<TumblrProvider>},
        {u"flickr"_s, fetchPhotos<FlickrProvider>},
        {u"wordpress_images"_s, fetchPhotos<WordpressProvider>},
        {u"woocommerce"_s, fetchProducts},
        {u"facebook"_s,
         [](const QStringList &params, QObject *context, Fetched *result) {
             // Facebook and Instagram take their key from the tab's second param. Pinterest's key
             // comes from the configuration, and Twitter is sent none.
             fetchSocialPage(std::make_shared<FacebookProvider>(), params.value(1), params, context, result);
         }},
        {u"instagram"_s,
         [](const QStringList &params, QObject *context, Fetched *result) {
             fetchSocialPage(std::make_shared<InstagramProvider>(), params.value(1), params, context, result);
         }},
        {u"pinterest"_s,
         [](const QStringList &params, QObject *context, Fetched *result) {
             fetchSocialPage(std::make_shared<PinterestProvider>(), Config::pinterestAccessToken(), params, context,
                             result);
         }},
        {u"twitter"_s,
         [](const QStringList &params, QObject *context, Fetched *result) {
             fetchSocialPage(std::make_shared<TwitterProvider>(), std::nullopt, params, context, result);
         }},
    };
    return table;
}

// "configUrl" -> "APP_CONFIG_URL", as cmake/Settings.cmake names the cache variables.
QString cacheVariable(const char *settingName)
{
    // An underscore goes between a lowercase letter or digit and the capital after it. For
    // example, "configUrl" becomes "config_Url", then "CONFIG_URL", then "APP_CONFIG_URL".
    static const QRegularExpression wordStart(u"([a-z0-9])([A-Z])"_s);
    return u"APP_"_s + QString::fromLatin1(settingName).replace(wordStart, u"\\1_\\2"_s).toUpper();
}

QJsonObject demoPresetVariables()
{
    // An unreadable file or a missing "demo" preset gives an empty object. initTestCase then stops
    // at its port check, and nothingLeavesTheMachine sees every host setting as empty.
    QFile file(SourceTree::path(u"CMakePresets.json"_s));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // The first preset named "demo" wins.
    for (const QJsonValue preset : QJsonDocument::fromJson(file.readAll())[u"configurePresets"_s].toArray()) {
        if (preset[u"name"_s] == u"demo"_s)
            return preset[u"cacheVariables"_s].toObject();
    }
    return {};
}

// Every text file of the demo content (not its pictures, sounds or documentation).
QStringList contentTexts()
{
    QStringList texts;
    // Walks the content folder and all its subfolders.
    QDirIterator it(DemoServer::sourceContentFolder(), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        const QString suffix = QFileInfo(file).suffix();
        // Files are skipped by suffix only. A file that will not open is dropped without notice.
        static const QStringList skipped{u"png"_s, u"jpg"_s, u"wav"_s, u"md"_s};
        if (!skipped.contains(suffix) && file.open(QIODevice::ReadOnly))
            texts.append(QString::fromUtf8(file.readAll()));
    }
    return texts;
}

} // namespace

// Shared state is filled once by initTestCase and read by the data functions and tests that
// follow.
class DemoTest : public QObject
{
    Q_OBJECT

    DemoServer server;
    // Kept for the whole run, so the rewritten demo settings hold for every test.
    std::unique_ptr<ScopedConfig> demoSettings;
    QList<Section> sections;
    // Keyed by address, so an overview named by several tabs is parsed once and yields its rows
    // once.
    QHash<QString, QList<Tab>> overviews; // by address
    // Every request and ParserWaiter is given this object as its context.
    QObject context;

    // Returns waitUntil's answer for the done flag; a false return fails the caller's QVERIFY.
    bool waitFor(const Fetched &result)
    {
        return waitUntil([&] { return result.done; });
    }

private Q_SLOTS:
    void initTestCase()
    {
        QString error;
        // Port 0 lets the system pick a free port.
        QVERIFY2(server.listen(0, &error), qPrintable(error));
        server.serveInBackground();

        // The demo build's settings, with its fixed port moved to this server's.
        const QJsonObject variables = demoPresetVariables();
        // The port is the text after the colon in the authority. For example, "localhost:8080"
        // gives "8080"; an address without a port gives an empty string and stops the run.
        const QString presetPort = QUrl(variables[u"APP_CONFIG_URL"_s].toString()).authority().section(u':', 1);
        QVERIFY2(!presetPort.isEmpty(), "the demo preset names no configuration address");
        const QString port = QUrl(server.base()).authority().section(u':', 1);
        demoSettings = std::make_unique<ScopedConfig>([&](Config::Settings &settings) {
#define APP_DEMO_SETTING(name, shippedValue)                                                                           \
    if (const QJsonValue value = variables[cacheVariable(#name)]; value.isString())                                    \
        settings.name = value.toString().replace(u':' + presetPort, u':' + port);
            APP_SETTINGS(APP_DEMO_SETTING)
#undef APP_DEMO_SETTING
        });

        // The configuration must load before any test runs; its record count is the number of
        // sections.
        Fetched loaded;
        auto *waiter = new ParserWaiter(&loaded, &context);
        waiter->parser->parseConfig(Config::configUrl());
        QVERIFY(waitFor(loaded));
        QVERIFY2(loaded.records > 0, qPrintable(loaded.failure));
        sections = waiter->sections;

        // An overview tab's first param is its address. Each new address is parsed in turn and
        // waited on before the next.
        for (const Section &section : sections) {
            for (const Item &item : section.items.value_or(QList<Item>())) {
                for (const Tab &tab : item.tabs.value_or(QList<Tab>())) {
                    const QString address = tab.params.value_or(QStringList()).value(0);
                    if (tab.type != u"overview"_s || overviews.contains(address))
                        continue;
                    Fetched overview;
                    auto *overviewWaiter = new ParserWaiter(&overview, &context);
                    overviewWaiter->parser->parseOverview(address);
                    QVERIFY(waitFor(overview));
                    overviews.insert(address, overviewWaiter->tabs);
                }
            }
        }
    }

    void cleanupTestCase()
    {
        // Waits for any work still queued in the global thread pool before the test case ends.
        QThreadPool::globalInstance()->waitForDone();
    }

    // Every tab of the demo configuration and of its overviews loads through the app's own client.
    void everyProviderAnswers_data()
    {
        // One row per tab, named "place / tab name". A tab without a type or params gets empty
        // values.
        QTest::addColumn<QString>("type");
        QTest::addColumn<QStringList>("params");
        const auto addTabs = [](const QString &place, const QList<Tab> &tabs) {
            for (const Tab &tab : tabs) {
                QTest::addRow("%s / %s", qPrintable(place), qPrintable(tab.name.value_or(QString())))
                    << tab.type.value_or(QString()) << tab.params.value_or(QStringList());
            }
        };
        for (const Section &section : sections) {
            for (const Item &item : section.items.value_or(QList<Item>()))
                addTabs(item.name.value_or(QString()), item.tabs.value_or(QList<Tab>()));
        }
        // Overview rows are named by their address's path.
        for (auto it = overviews.cbegin(); it != overviews.cend(); ++it)
            addTabs(u"overview "_s + QUrl(it.key()).path(), it.value());
    }

    void everyProviderAnswers()
    {
        QFETCH(QString, type);
        QFETCH(QStringList, params);
        // An unknown type finds no fetcher, so the check below fails and names the missing row.
        const Fetch fetch = fetchers().value(type.toLower());
        QVERIFY2(fetch, qPrintable(u"no check for the provider \"%1\": add its row to fetchers()"_s.arg(type)));
        Fetched result;
        fetch(params, &context, &result);
        QVERIFY(waitFor(result));
        // The fetch must answer with at least one record; otherwise its failure text is shown.
        QVERIFY2(result.records > 0, qPrintable(result.failure));
    }

    // A category's grid searches inside its category.
    void aSearchInsideACategoryAnswers()
    {
        Fetched result;
        // The shop session must start before products are requested.
        QVERIFY(WooOS::startWithSettings());
        WooProduct::requestProducts({WooProductRequestParameter::page(1), WooProductRequestParameter::search(u"mug"_s),
                                     WooProductRequestParameter::category(u"21"_s)},
                                    &context, [&result](bool, const auto &products, const auto &error) {
                                        result = {true, products ? products->size() : 0, error.value_or(QString())};
                                    });
        QVERIFY(waitFor(result));
        // The expected count of exactly one comes from the demo shop's content for the search
        // "mug" in category "21".
        QVERIFY2(result.records == 1, qPrintable(result.failure));
    }

    // The checkout page lists the lines the app handed to the site, as the site received them, each
    // named as the shop names its product.
    void theCheckoutPageListsTheLinesHandedOver()
    {
        Cart cart;
        // Each product carries only its id.
        const auto product = [](qint64 id) {
            auto record = std::make_shared<WooProduct>();
            record->id = id;
            return record;
        };
        auto variation = std::make_shared<WooProductVariation>();
        variation->id = 1033;
        // Two of product 101 with no variation, and one of product 103 in variation 1033.
        cart.items = {std::make_shared<CartItem>(product(101), nullptr, 2),
                      std::make_shared<CartItem>(product(103), variation, 1)};
        std::optional<bool> handedOver;
        // QTRY_VERIFY polls the event loop until the hand-over callback sets a value.
        CookieCart::start(cart, &context, [&handedOver](bool success) { handedOver = success; });
        QTRY_VERIFY(handedOver.has_value());
        QVERIFY(*handedOver);
        QByteArray page;
        // The checkout page is fetched through CookieCart's cookie storage, so the request goes
        // out with the cookies stored there.
        CookieCart::cookieStorage().get(CheckoutAddress::checkout(Config::shopSiteUrl(), Config::checkoutPath()),
                                        &context, [&page](const platform::HttpResponse &response) {
                                            // An empty body becomes "(empty)", so the wait below
                                            // ends and the failed check shows something.
                                            page = response.body.isEmpty() ? "(empty)"_ba : response.body;
                                        });
        QTRY_VERIFY(!page.isEmpty());
        // Each line shows the shop's product name and the quantity handed over: 2 mugs, and 1 hat
        // in the chosen variation.
        QVERIFY2(page.contains("<span>Lighthouse mug</span><span>&times; 2</span>"), page.constData());
        QVERIFY(page.contains(u"<span>Knitted fisherman's hat \u2013 Red, M</span><span>&times; 1</span>"_s.toUtf8()));
    }

    // The web video channel's clip is served in parts, as a player that seeks asks for them.
    void aRangeIsAnsweredInPart_data()
    {
        QTest::addColumn<QByteArray>("range"); // empty: none asked for
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("contentRange");
        QTest::addColumn<qsizetype>("from");
        QTest::addColumn<qsizetype>("length");
        // Expected values come from the same file the server serves. For example, with a size of
        // 1000, "bytes=-50" expects "bytes 950-999/1000".
        const qsizetype size = QFileInfo(DemoServer::sourceContentFolder() + u"/youtube-web/clip.webm"_s).size();
        const QByteArray total = '/' + QByteArray::number(size);
        QTest::newRow("the whole clip") << QByteArray() << 200 << QByteArray() << qsizetype(0) << size;
        QTest::newRow("its start") << "bytes=0-99"_ba << 206 << "bytes 0-99" + total << qsizetype(0) << qsizetype(100);
        QTest::newRow("from a place on") << "bytes=100-"_ba << 206
                                         << "bytes 100-" + QByteArray::number(size - 1) + total << qsizetype(100)
                                         << size - 100;
        QTest::newRow("its end") << "bytes=-50"_ba << 206
                                 << "bytes " + QByteArray::number(size - 50) + '-' + QByteArray::number(size - 1)
                                        + total
                                 << size - 50 << qsizetype(50);
        QTest::newRow("past its end") << "bytes=" + QByteArray::number(size) + '-' << 416 << "bytes */" + total.mid(1)
                                      << qsizetype(0) << qsizetype(0);
    }
    void aRangeIsAnsweredInPart()
    {
        QFETCH(QByteArray, range);
        QFETCH(int, status);
        QFETCH(QByteArray, contentRange);
        QFETCH(qsizetype, from);
        QFETCH(qsizetype, length);
        QFile clip(DemoServer::sourceContentFolder() + u"/youtube-web/clip.webm"_s);
        QVERIFY(clip.open(QIODevice::ReadOnly));
        std::optional<platform::HttpResponse> answer;
        platform::HttpClient::Headers headers;
        // The whole-clip row sends no Range header.
        if (!range.isEmpty())
            headers.append({"Range", range});
        platform::HttpClient::get(
            QUrl(server.base() + u"/youtube-web/clip.webm"_s), &context,
            [&answer](const platform::HttpResponse &response) { answer = response; }, headers);
        QTRY_VERIFY(answer.has_value());
        QCOMPARE(answer->statusCode, status);
        QCOMPARE(answer->header("Content-Range"), contentRange);
        // The expected body is the matching slice of the file. For the 416 row, mid(0, 0) is
        // empty.
        QCOMPARE(answer->body, clip.readAll().mid(from, length));
    }

    // Every address the content names on the demo server has an answer there. A radio station's
    // stream never ends: its tab's row above reads its first title instead.
    void everyAddressAnswers()
    {
        // Captures the path after "{{base}}" up to whitespace, a quote, an angle bracket, ';',
        // ')', '#' or a backslash. For example, {{base}}/feed.xml" gives "/feed.xml".
        static const QRegularExpression onServer(u"\\{\\{base\\}\\}(/[^\\s\"'<>;)#\\\\]*)"_s);
        QSet<QString> live;
        for (const Section &section : sections) {
            for (const Item &item : section.items.value_or(QList<Item>())) {
                for (const Tab &tab : item.tabs.value_or(QList<Tab>())) {
                    // Radio stream paths are left out here, since their responses never end.
                    if (tab.type == u"radio"_s)
                        live.insert(QUrl(tab.params.value_or(QStringList()).value(0)).path());
                }
            }
        }
        QSet<QString> paths;
        for (const QString &text : contentTexts()) {
            for (const QRegularExpressionMatch &match : onServer.globalMatch(text)) {
                // Paths containing "%d" are patterns, not addresses, and are skipped.
                if (!match.captured(1).contains(u"%d"_s) && !live.contains(match.captured(1)))
                    paths.insert(match.captured(1));
            }
        }
        // Both guards keep the test from passing when nothing was found to check.
        QVERIFY(!live.isEmpty());
        QVERIFY(paths.size() > 50);
        QStringList missing;
        int answered = 0;
        for (const QString &path : paths) {
            // The path is captured by value for the failure list. Every answer counts toward
            // answered, failures included.
            platform::HttpClient::get(QUrl(server.base() + path), &context,
                                      [&, path](const platform::HttpResponse &response) {
                                          ++answered;
                                          if (!response.isSuccess())
                                              missing.append(path);
                                      });
        }
        // Waits until every request has answered, then lists the failures in order.
        QTRY_COMPARE(answered, int(paths.size()));
        missing.sort();
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join(u", "_s)));
    }

    // The demo never reaches outside the machine: the content names only the demo server (and
    // XML namespaces, which are names, not fetched), and every host setting points at loopback.
    void nothingLeavesTheMachine()
    {
        // Every absolute http or https address in the content must be one of the namespaces below.
        static const QRegularExpression absolute(u"https?://[^\\s\"'<>)]+"_s);
        static const QSet<QString> namespaces{u"http://www.w3.org/2005/Atom"_s,
                                              u"http://purl.org/rss/1.0/modules/content/"_s,
                                              u"http://purl.org/dc/elements/1.1/"_s};
        for (const QString &text : contentTexts()) {
            for (const QRegularExpressionMatch &match : absolute.globalMatch(text))
                QVERIFY2(namespaces.contains(match.captured()), qPrintable(match.captured()));
        }

        // A bare host name has at least one dot and an optional port, such as "demo.local:8080".
        static const QRegularExpression hostName(u"^[a-z0-9-]+(\\.[a-z0-9-]+)+(:[0-9]+)?$"_s);
        static const QRegularExpression loopback(u"^(https?://)?([a-z0-9-]+\\.)*(127\\.0\\.0\\.1|localhost)[:/]"_s);
        // A name that only goes into the path of another host's address, never fetched itself.
        static const QSet<QString> onlyNames{u"APP_TUMBLR_BLOG_DOMAIN"_s};
        const QJsonObject variables = demoPresetVariables();
        // A setting counts as a host when its shipped value starts with "http" or looks like a
        // host name. For each such setting, the demo preset's value must be loopback; a setting
        // absent from the preset reads as empty and fails.
        const Config::Settings shipped = Config::shipped();
#define APP_DEMO_HOST_CHECK(name, shippedValue)                                                                        \
    if (!onlyNames.contains(cacheVariable(#name))                                                                      \
        && (shipped.name.startsWith(u"http"_s) || hostName.match(shipped.name).hasMatch()))                            \
        QVERIFY2(loopback.match(variables[cacheVariable(#name)].toString()).hasMatch(),                                \
                 qPrintable(cacheVariable(#name)                                                                       \
                            + u" is a remote address: the demo preset must point it at the demo server"_s));
        APP_SETTINGS(APP_DEMO_HOST_CHECK)
#undef APP_DEMO_HOST_CHECK
    }
};

APP_TEST_MAIN(DemoTest)
#include "tst_demo.moc"
