/*
 * Exercises the configuration parser through a delegate that records every callback it gets. Menu
 * JSON can come from the fixture server, from the packaged resource or as bytes handed in
 * directly; it becomes runs of sections, overview JSON becomes tab lists, and any failure arrives
 * as one message. A configuration fetched from the web is written to a cache file by the cache
 * writer, so tests that inspect that file first wait for pending writes. init clears the cache
 * before each test so that no case inherits another's file. The cache tests back-date the file's
 * modification time to move it across the one-day limit, and plant hand-written contents to check
 * what counts as usable.
 */
#include "ConfigurationCache.h"
#include "FixtureServer.h"
#include "FullDisk.h"
#include "LogCapture.h"
#include "PlantedEntry.h"
#include "TestEnvironment.h"
#include "WaitUntilQuiet.h"
#include "app/config/ConfigCacheWriter.h"
#include "app/config/ConfigCodec.h"
#include "app/config/ConfigParser.h"
#include "platform/foundation/Resources.h"

#include <QApplication>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>

namespace {

// Keeps each kind of callback in arrival order, so a test can check both what was reported and how
// many times.
struct RecordingDelegate : ConfigParserDelegate
{
    QStringList failures;
    QList<QList<Section>> sections;
    QList<QList<Tab>> overviews;

    void configParserDidFail(const QString &error) override { failures.append(error); }
    void configParserDidParseSections(const QList<Section> &parsed) override { sections.append(parsed); }
    void configParserDidParseOverview(const QList<Tab> &tabs) override { overviews.append(tabs); }
    // Sums all three kinds, so a value of 1 means exactly one outcome was delivered: a failure, a
    // section list or an overview.
    int reports() const { return int(failures.size() + sections.size() + overviews.size()); }
};

// What a parse of the bytes reported.
RecordingDelegate parsed(const QByteArray &json)
{
    RecordingDelegate delegate;
    ConfigParser parser;
    parser.setDelegate(&delegate);
    // parseConfigData reports before it returns, so the records are already filled when the
    // delegate is returned, and callers of this helper read them without waiting.
    parser.parseConfigData(json);
    return delegate;
}

// Builds one compact menu entry whose single tab reuses the entry's title, with the rss provider
// and an empty argument list. For example, entry("1", "A") gives an object titled 1 with one tab
// and the submenu A.
QByteArray entry(const QString &title, const QJsonValue &submenu)
{
    QJsonObject object{{QStringLiteral("title"), title},
                       {QStringLiteral("tabs"),
                        QJsonArray{QJsonObject{{QStringLiteral("title"), title},
                                               {QStringLiteral("provider"), QStringLiteral("rss")},
                                               {QStringLiteral("arguments"), QJsonArray{}}}}}};
    // An undefined submenu leaves the key out altogether, while any other value, even the number
    // 7, is written as given.
    if (!submenu.isUndefined())
        object.insert(QStringLiteral("submenu"), submenu);
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

// Joins already-encoded entries into a JSON array by plain text, so two entries a and b give [a,b]
// and no entries give [].
QByteArray list(const QList<QByteArray> &entries)
{
    return "[" + entries.toList().join(",") + "]";
}

// Overwrites the cache file with raw bytes and skips the codec, so a test can plant contents the
// parser would never write. A QVERIFY inside a helper returns only from the helper, so the calling
// test goes on after recording the failure.
void writeCache(const QByteArray &contents)
{
    QFile file(ConfigParser::cacheFilePath());
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(contents);
}

// Dates the cache file's modification time to now minus the given seconds, so a negative value
// dates it in the future. Opening it ReadWrite keeps the contents as they are.
void ageCache(qint64 seconds)
{
    QFile file(ConfigParser::cacheFilePath());
    QVERIFY(file.open(QIODevice::ReadWrite));
    QVERIFY(file.setFileTime(QDateTime::currentDateTime().addSecs(-seconds), QFileDevice::FileModificationTime));
}

} // namespace

class ConfigParserTest : public QObject
{
    Q_OBJECT

    FixtureServer server;

    // Starts a fetch and waits until one report has arrived. It then waits for the cache writer,
    // so the file on disk holds this fetch before the caller dates or reads it.
    void loadFromWeb(RecordingDelegate &delegate, const QUrl &url)
    {
        ConfigParser parser;
        parser.setDelegate(&delegate);
        parser.parseConfig(url.toString());
        QTRY_COMPARE(delegate.reports(), 1);
        ConfigCacheWriter::waitForWrites();
    }

private Q_SLOTS:
    void init() { removeConfigurationCache(); }

    // A fetch hits the server once and fills the cache, which the later lookups then answer from.
    void webConfigurationIsCachedForOneDay()
    {
        server.route(QStringLiteral("/config.json"), list({entry(QStringLiteral("One"), QJsonValue())}));
        const QUrl url = server.url(QStringLiteral("/config.json"));
        LogCapture log;

        RecordingDelegate first;
        loadFromWeb(first, url);
        QCOMPARE(server.count(QStringLiteral("/config.json")), 1);
        QVERIFY(log.contains(QStringLiteral("Retrieving configuration from url: ") + url.toString()));

        // Ages 0 and 86399 seconds both fall inside one day: they are served from the cache with
        // equal sections and make no request.
        for (qint64 age : {0, 86399}) {
            ageCache(age);
            RecordingDelegate cached;
            ConfigParser parser;
            parser.setDelegate(&cached);
            parser.parseConfig(url.toString());
            QCOMPARE(cached.sections.size(), 1); // answered inside the call
            QCOMPARE(cached.sections.first(), first.sections.first());
        }
        QCOMPARE(server.count(QStringLiteral("/config.json")), 1);

        // 86400 seconds, exactly one day, already counts as expired, so a new fetch raises the
        // server count to 2.
        ageCache(86400);
        RecordingDelegate expired;
        loadFromWeb(expired, url);
        QCOMPARE(server.count(QStringLiteral("/config.json")), 2);
    }

    // A cache dated ahead of now, or one that could not serve as the menu, is never trusted.
    void untrustedCachesAreFetchedAgain_data()
    {
        QTest::addColumn<qint64>("age");
        QTest::addColumn<QByteArray>("contents");
        // These contents decode without trouble, so in the first two rows only the future date
        // makes the cache untrusted.
        const QByteArray usable = ConfigCodec::encode(
            {Section{QStringLiteral("cached"), QList<Item>{Item{QStringLiteral("Old"), {}, QList<Tab>()}}}});
        QTest::newRow("dated a minute ahead") << qint64(-60) << usable;
        QTest::newRow("dated a year ahead") << qint64(-365) * 86400 << usable;
        // The rows with age 0 are fresh, so only their contents make them unusable: a section with
        // an empty item list, a section with no items key, and no sections at all.
        QTest::newRow("a section without entries")
            << qint64(0) << QByteArray(R"([{"name":"A","items":[{"name":"x","tabs":[]}]},{"name":"B","items":[]}])");
        QTest::newRow("a section without an entry list") << qint64(0) << QByteArray(R"([{"name":"A"}])");
        QTest::newRow("no sections") << qint64(0) << QByteArray("[]");
    }
    void untrustedCachesAreFetchedAgain()
    {
        QFETCH(qint64, age);
        QFETCH(QByteArray, contents);
        server.route(QStringLiteral("/config.json"), list({entry(QStringLiteral("Fetched"), QJsonValue())}));
        // The server object lives across rows, so its log is cleared and the count of 1 checked
        // below covers this row's fetch alone.
        server.clearLog();
        // The contents are planted first and then dated, so the age applies to exactly these
        // bytes.
        writeCache(contents);
        ageCache(age);
        RecordingDelegate delegate;
        loadFromWeb(delegate, server.url(QStringLiteral("/config.json")));
        QCOMPARE(server.count(QStringLiteral("/config.json")), 1);
        QCOMPARE(delegate.sections.size(), 1);
        QCOMPARE(delegate.sections.first().first().items->first().name, QStringLiteral("Fetched"));
        // The fetched configuration replaces the cache, dated now.
        QCOMPARE(ConfigParser::loadCachedSections(), std::optional<QList<Section>>(delegate.sections.first()));
    }

    // The newer item has a 200000-character name, so its encoding is large, and once the disk is
    // filled its save fails. The test then requires exactly one log line and requires the earlier
    // cache to load unchanged, so a failed save must not truncate or partly overwrite the existing
    // file.
    void fullDiskKeepsTheOldCache()
    {
        const QList<Section> old{
            Section{QStringLiteral("old"), QList<Item>{Item{QStringLiteral("Old"), {}, QList<Tab>()}}}};
        const QList<Section> newer{
            Section{QStringLiteral("new"), QList<Item>{Item{QString(200000, u'n'), {}, QList<Tab>()}}}};
        // The disk is filled in the cache file's own directory, and the first save happens before
        // the fill, so only the second save meets a full disk.
        FullDisk disk(QFileInfo(ConfigParser::cacheFilePath()).absolutePath());
        ConfigParser::saveCachedSections(old);
        disk.fill();
        LogCapture log;
        ConfigParser::saveCachedSections(newer);
        QCOMPARE(log.lines().size(), 1);
        QVERIFY2(log.lines().first().startsWith(QStringLiteral("Could not write the configuration cache: ")),
                 qPrintable(log.lines().first()));
        QCOMPARE(ConfigParser::loadCachedSections(), std::optional<QList<Section>>(old));
    }

    // Anything but a regular file planted at the cache's path is no cache, as the log says: the
    // configuration is fetched, never read through a link nor waited for on a pipe, and the cache
    // is written owner-only in the entry's place.
    void cacheReplacesAPlantedEntryOwnerOnly_data() { PlantedEntry::addRows(); }
    void cacheReplacesAPlantedEntryOwnerOnly()
    {
        QFETCH(PlantedEntry::Kind, planted);
        server.route(QStringLiteral("/config.json"), list({entry(QStringLiteral("Fetched"), QJsonValue())}));
        server.clearLog();
        const QByteArray usable = ConfigCodec::encode(
            {Section{QStringLiteral("planted"), QList<Item>{Item{QStringLiteral("Planted"), {}, QList<Tab>()}}}});
        // The occupant holds contents that would decode, so the fetch that follows shows the
        // parser refused the entry itself and not its bytes.
        const PlantedEntry occupant(ConfigParser::cacheFilePath(), planted, usable);
        QVERIFY(occupant.isPlanted());
        RecordingDelegate delegate;
        LogCapture log;
        loadFromWeb(delegate, server.url(QStringLiteral("/config.json")));
        // Of all the log lines that name the cache path, exactly one is expected: the set-aside
        // message for this occupant.
        QCOMPARE(log.lines().filter(ConfigParser::cacheFilePath()), QStringList{occupant.setAsideLine()});
        QCOMPARE(server.count(QStringLiteral("/config.json")), 1);
        QVERIFY(occupant.leftAlone());
        // 0600 grants read and write to the owner only, with nothing for the group or others.
        QCOMPARE(PlantedEntry::regularFileMode(ConfigParser::cacheFilePath()), 0600u);
        QCOMPARE(ConfigParser::loadCachedSections(), std::optional<QList<Section>>(delegate.sections.first()));
    }

    // Each row is a different way a fetch can fail: an HTTP error page, a refused connection, an
    // unusable address, JSON that is not a list, and a list with no entries.
    void failuresReportOnce_data()
    {
        QTest::addColumn<QUrl>("url");
        QTest::newRow("404 html") << server.url(QStringLiteral("/missing"));
        QTest::newRow("closed port") << FixtureServer::closedPortUrl();
        QTest::newRow("invalid address") << QUrl(QStringLiteral("http://"));
        QTest::newRow("not a list") << server.url(QStringLiteral("/object"));
        QTest::newRow("empty list") << server.url(QStringLiteral("/empty"));
    }
    // After the first failure the test waits for the event loop to go quiet and for pending cache
    // writes. It then still requires one report in total and no cache file, so a failed fetch
    // neither reports twice nor leaves a cache behind.
    void failuresReportOnce()
    {
        // The routes are set here because the rows carry only URLs.
        server.route(QStringLiteral("/object"), "{\"title\":\"x\"}");
        server.route(QStringLiteral("/empty"), "[]");
        QFETCH(QUrl, url);
        RecordingDelegate delegate;
        ConfigParser parser;
        parser.setDelegate(&delegate);
        parser.parseConfig(url.isValid() ? url.toString() : QStringLiteral("http://"));
        QTRY_COMPARE(delegate.failures.size(), 1);
        QVERIFY(waitUntilQuiet());
        ConfigCacheWriter::waitForWrites();
        QCOMPARE(delegate.reports(), 1);
        QVERIFY(!QFile::exists(ConfigParser::cacheFilePath()));
    }

    // Consecutive entries that share a submenu form one section, and a submenu that comes back
    // later starts a new one. A, A, B, A, none and 7 give A(2), B(1), A(1) and a nameless section
    // of 2, so an absent submenu and the number 7 both map to the empty name and join the same
    // run.
    void sectionsAreRunsOfEqualSubmenu()
    {
        RecordingDelegate delegate;
        ConfigParser parser;
        parser.setDelegate(&delegate);
        parser.parseConfigData(
            list({entry(QStringLiteral("1"), QStringLiteral("A")), entry(QStringLiteral("2"), QStringLiteral("A")),
                  entry(QStringLiteral("3"), QStringLiteral("B")), entry(QStringLiteral("4"), QStringLiteral("A")),
                  entry(QStringLiteral("5"), QJsonValue()), entry(QStringLiteral("6"), 7)}));
        QCOMPARE(delegate.sections.size(), 1);
        const QList<Section> sections = delegate.sections.first();
        QStringList names;
        QList<qsizetype> sizes;
        for (const Section &section : sections) {
            names << *section.name;
            sizes << section.items->size();
        }
        QCOMPARE(names, (QStringList{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("A"), QString()}));
        QCOMPARE(sizes, (QList<qsizetype>{2, 1, 1, 2}));
        ConfigCacheWriter::waitForWrites();
        QVERIFY(QFile::exists(ConfigParser::cacheFilePath())); // written after every successful parse
    }

    // An element that is not an object would be a blank entry or tab: it is skipped with a line.
    void elementsThatAreNoObjectsAreSkipped()
    {
        LogCapture log;
        // Five top-level elements are not objects (1, "text", null, [] and false), and the kept
        // entry's tab list holds two more (2 and "x"). These give the counts 5 and 2 checked
        // below.
        const RecordingDelegate delegate =
            parsed(R"([1, "text", null, [], {"title":"kept","tabs":[2, {"title":"tab"}, "x"]}, false])");
        QCOMPARE(delegate.failures, QStringList());
        const QList<Section> sections = delegate.sections.first();
        QCOMPARE(sections.size(), 1);
        QCOMPARE(sections.first().items->size(), 1);
        QCOMPARE(sections.first().items->first().name, QStringLiteral("kept"));
        QCOMPARE(sections.first().items->first().tabs->size(), 1);
        QCOMPARE(log.lines().count(QStringLiteral("Skipped a menu entry that is not a JSON object")), 5);
        QCOMPARE(log.lines().count(QStringLiteral("Skipped a tab that is not a JSON object")), 2);

        RecordingDelegate overview;
        ConfigParser parser;
        parser.setDelegate(&overview);
        // Overview parsing skips non-objects in the same way: one of the three elements remains.
        parser.parseOverviewData(R"([{"title":"one"}, 7, null])");
        QCOMPARE(overview.overviews.first().size(), 1);

        // Nothing but such elements is no configuration: it fails and is not cached.
        removeConfigurationCache();
        const RecordingDelegate none = parsed("[1, 2]");
        QCOMPARE(none.failures, QStringList{QStringLiteral("The configuration has no menu entries")});
        ConfigCacheWriter::waitForWrites();
        QVERIFY(!QFile::exists(ConfigParser::cacheFilePath()));
    }

    // An empty string, the string "0" and the number 0 each leave an entry without an icon. A
    // numeric tab image is also dropped, while scalar arguments of any kind become text. An entry
    // or tab that lacks a title, provider or arguments reads them as an empty string or an empty
    // list instead of failing.
    void iconRules()
    {
        const QByteArray json = R"([
            {"title":"a","drawable":""},
            {"title":"b","drawable":"0"},
            {"title":"c","drawable":0},
            {"title":"d","drawable":"ic_home","tabs":[{"title":"t","provider":"rss","image":5,"arguments":[1,"x",true]}]},
            {"drawable":"ic_star","tabs":[{"image":"ic_tab"}]}
        ])";
        const RecordingDelegate delegate = parsed(json);
        const QList<Item> items = *delegate.sections.first().first().items;
        QCOMPARE(items.size(), 5);
        QVERIFY(!items[0].icon && !items[1].icon && !items[2].icon);
        QCOMPARE(items[3].icon, QStringLiteral("ic_home"));
        const Tab numbered = items[3].tabs->first();
        QVERIFY(!numbered.icon);
        QCOMPARE(*numbered.params, (QStringList{QStringLiteral("1"), QStringLiteral("x"), QStringLiteral("true")}));
        QCOMPARE(items[4].name, QString());
        const Tab bare = items[4].tabs->first();
        QCOMPARE(bare.icon, QStringLiteral("ic_tab"));
        QCOMPARE(bare.name, QString());
        QCOMPARE(bare.type, QString());
        QCOMPARE(bare.params, QStringList());
    }

    // Numbers keep a plain decimal form, so 1e3 becomes 1000. 9007199254740993 is 2^53 + 1, and a
    // double would round it to ...992, so the expected text cannot pass through a double.
    void argumentsAreReadAsText_data()
    {
        QTest::addColumn<QByteArray>("arguments");
        QTest::addColumn<QStringList>("params");
        QTest::newRow("numbers") << QByteArray("[1.5, 1e3, -3, 9007199254740993]")
                                 << QStringList{"1.5", "1000", "-3", "9007199254740993"};
        // Null, objects and arrays become empty strings, and a boolean becomes its word.
        QTest::newRow("other values") << QByteArray("[null, {\"a\": 1}, [2], false]")
                                      << QStringList{"", "", "", "false"};
        // Escaped characters and raw UTF-8 bytes for a character outside the BMP must decode to
        // the same text as the source literals.
        QTest::newRow("escapes and non-ASCII")
            << QByteArray("[\"caf\\u00e9\", \"\xf0\x9f\x99\x82\", \"a\\\"b\"]")
            << QStringList{QStringLiteral("caf\u00e9"), QStringLiteral("\U0001F642"), "a\"b"};
        // An arguments value that is not a list gives an empty parameter list, and the parse does
        // not fail.
        QTest::newRow("not a list") << QByteArray("\"https://example.com\"") << QStringList();
    }
    void argumentsAreReadAsText()
    {
        QFETCH(QByteArray, arguments);
        QFETCH(QStringList, params);
        // The arguments text is spliced into the only tab of a one-entry menu, so a malformed row
        // would fail the parse before the params check is reached.
        const RecordingDelegate delegate = parsed("[{\"title\":\"e\",\"tabs\":[{\"arguments\":" + arguments + "}]}]");
        QCOMPARE(delegate.failures, QStringList());
        QCOMPARE(delegate.sections.first().first().items->first().tabs->first().params, params);
    }

    // When a key repeats within one object, the later value wins.
    void repeatedKeyTakesTheLast()
    {
        const RecordingDelegate delegate = parsed("[{\"title\":\"first\",\"title\":\"last\"}]");
        QCOMPARE(delegate.sections.first().first().items->first().name, QStringLiteral("last"));
    }

    // Empty input, JSON cut short, text after the closing bracket and a byte that is not valid
    // UTF-8 must each fail as a JSON error.
    void malformedConfigurationsFail_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::newRow("nothing") << QByteArray();
        QTest::newRow("cut short") << QByteArray("[{\"title\":\"a\"");
        QTest::newRow("trailing text") << QByteArray("[{\"title\":\"a\"}] and more");
        QTest::newRow("not UTF-8") << QByteArray("[{\"title\":\"\xff\"}]");
    }
    void malformedConfigurationsFail()
    {
        QFETCH(QByteArray, json);
        const RecordingDelegate delegate = parsed(json);
        // Exactly one report, and it must be the failure carrying the JSON prefix.
        QCOMPARE(delegate.reports(), 1);
        QCOMPARE(delegate.failures.size(), 1);
        QVERIFY2(delegate.failures.first().startsWith("The configuration is not valid JSON: "),
                 qPrintable(delegate.failures.first()));
    }

    // An empty path selects the packaged configuration, which is delivered before parseConfig
    // returns and holds at least one section.
    void packagedConfigurationLoads()
    {
        RecordingDelegate delegate;
        ConfigParser parser;
        parser.setDelegate(&delegate);
        parser.parseConfig(QString());
        QCOMPARE(delegate.sections.size(), 1); // synchronously
        QVERIFY(!delegate.sections.first().isEmpty());
    }

    // A local name resolves with or without .json and a URL is fetched. A parent-folder path, an
    // absolute path or a name that does not exist must end without an overview.
    void overviews_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("succeeds");
        QTest::newRow("local") << QStringLiteral("overview") << true;
        QTest::newRow("local .json") << QStringLiteral("overview.json") << true;
        QTest::newRow("web") << server.url(QStringLiteral("/overview.json")).toString() << true;
        QTest::newRow("parent folder") << QStringLiteral("../x") << false;
        QTest::newRow("absolute") << QStringLiteral("/etc/passwd") << false;
        QTest::newRow("missing") << QStringLiteral("no_such_overview") << false;
    }
    void overviews()
    {
        // The server serves the same packaged bytes as the local rows, so every successful row is
        // checked against one expected array: the same length and the same first title.
        server.route(QStringLiteral("/overview.json"),
                     platform::Resources::readLocalFile(QStringLiteral("overview"), QStringLiteral("json")).value());
        QFETCH(QString, path);
        QFETCH(bool, succeeds);
        RecordingDelegate delegate;
        ConfigParser parser;
        parser.setDelegate(&delegate);
        parser.parseOverview(path);
        // Every row waits for exactly one report, so a failing row must still report, and not as
        // an overview.
        QTRY_COMPARE(delegate.reports(), 1);
        QCOMPARE(delegate.overviews.size(), succeeds ? 1 : 0);
        if (succeeds) {
            const QJsonArray expected = QJsonDocument::fromJson(*platform::Resources::readLocalFile(
                                                                    QStringLiteral("overview"), QStringLiteral("json")))
                                            .array();
            QCOMPARE(delegate.overviews.first().size(), expected.size());
            QCOMPARE(*delegate.overviews.first().first().name, expected.first()[QStringLiteral("title")].toString());
        }
    }

    // An empty array is a valid overview: it reports one empty tab list and no failure.
    void emptyOverviewIsAnEmptyList()
    {
        RecordingDelegate delegate;
        ConfigParser parser;
        parser.setDelegate(&delegate);
        parser.parseOverviewData("[]");
        QCOMPARE(delegate.overviews, QList<QList<Tab>>{QList<Tab>()});
    }

    // The codec writes a nameless section with an empty name and does not drop the key. It leaves
    // out an absent icon and writes empty params as an array, and a save followed by a load gives
    // equal sections.
    void cacheRoundTrips()
    {
        const QList<Section> sections{
            Section{QString(), QList<Item>{Item{QStringLiteral("Home"), std::nullopt,
                                                QList<Tab>{Tab{QStringLiteral("t"), std::nullopt, QStringLiteral("rss"),
                                                               QStringList()}}}}},
            Section{QStringLiteral("B"), QList<Item>{Item{QStringLiteral("x"), QStringLiteral("ic"), QList<Tab>()}}}};
        const QByteArray encoded = ConfigCodec::encode(sections);
        const QJsonArray json = QJsonDocument::fromJson(encoded).array();
        // The fallback "missing" would appear if the name key were absent, so an empty result
        // shows the key is present.
        QCOMPARE(json[0][QStringLiteral("name")].toString(QStringLiteral("missing")), QString());
        QVERIFY(!json[0][QStringLiteral("items")][0].toObject().contains(QStringLiteral("icon")));
        QVERIFY(json[0][QStringLiteral("items")][0][QStringLiteral("tabs")][0][QStringLiteral("params")].isArray());

        ConfigParser::saveCachedSections(sections);
        QCOMPARE(ConfigParser::loadCachedSections(), std::optional<QList<Section>>(sections));
    }

    // Contents that fail to decode make loadCachedSections return no value, just as when there is
    // no cache. These include a number in params, even though the parser itself accepts numeric
    // arguments, as well as an empty list and a bare object.
    void brokenCachesCountAsMissing_data()
    {
        QTest::addColumn<QByteArray>("contents");
        QTest::newRow("number in params")
            << QByteArray(R"([{"name":"","items":[{"name":"x","tabs":[{"params":[1]}]}]}])");
        QTest::newRow("not json") << QByteArray("{");
        QTest::newRow("empty list") << QByteArray("[]");
        QTest::newRow("object") << QByteArray("{}");
    }
    void brokenCachesCountAsMissing()
    {
        QFETCH(QByteArray, contents);
        QFile file(ConfigParser::cacheFilePath());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(contents);
        file.close();
        QVERIFY(!ConfigParser::loadCachedSections());
    }

    // decode ignores keys it does not know and accepts an empty items list, so the refusal of such
    // a cache in untrustedCachesAreFetchedAgain comes from a check beyond decoding. error is
    // printed only when decoding fails.
    void extraKeysAreIgnored()
    {
        QString error;
        const auto sections = ConfigCodec::decode(R"([{"name":"n","extra":1,"items":[]}])", &error);
        QVERIFY2(sections, qPrintable(error));
        QCOMPARE(sections->first().name, QStringLiteral("n"));
    }
};

APP_TEST_MAIN(ConfigParserTest)
#include "tst_configparser.moc"
