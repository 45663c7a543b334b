/*
 * Tests WordpressClient and its two providers against a local FixtureServer. RestApiProvider
 * handles addresses containing the wp-json path, and JetPackProvider handles bare site names; the
 * test config points the hosted API root at the same server. fetch runs one getContent, records
 * its single completion in an Outcome, and collects every delivered post. cleanup then waits until
 * each collected post's attachment follow-ups have finished, so no request from one test lands in
 * the next. The tests cover provider choice, address building, the mapping of posts, categories
 * and attachments, HTML-unescaping of names, and how each kind of bad answer is reported.
 */
#include "EscapedNames.h"
#include "FixtureServer.h"
#include "LogCapture.h"
#include "ScopedConfig.h"
#include "TestEnvironment.h"
#include "WaitUntilQuiet.h"
#include "articles/wordpress/JetPackProvider.h"
#include "articles/wordpress/PostByline.h"
#include "articles/wordpress/RestApiProvider.h"
#include "articles/wordpress/WordpressClient.h"
#include "listkit/records/WPCategory.h"
#include "listkit/records/WPPost.h"
#include "listkit/text/DateText.h"
#include "platform/network/HttpClient.h"

#include <QApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

using namespace Qt::StringLiterals;

namespace {

const QString kRestSite = QStringLiteral("/wp-json/wp/v2/");
// The hosted posts target for site harbour with its fixed field list. Tests append page and filter
// parameters to it and compare the logged targets against it verbatim.
const QString kHostedPosts = QStringLiteral(
    "/rest/v1.1/sites/harbour/posts?fields=ID,author,title,URL,content,discussion,featured_image,post_thumbnail,"
    "tags,categories,discussion,date,attachments");
// Hosted categories target, ordered by post count descending; the client appends number=20 to it.
const QString kHostedCategories =
    QStringLiteral("/rest/v1.1/sites/harbour/categories?order_by=count&order=DESC&fields=ID,slug,name,post_count");

// What one getContent completion reported: how often the callback ran, its success flag and
// records, and whether it ran on the GUI thread. It also records, for each delivered post, whether
// its attachments were still pending at that moment.
struct Outcome
{
    int calls = 0;
    bool success = false;
    std::optional<WPRecordList> records;
    bool onMainThread = false;
    QList<bool> incompleteAtDelivery;
};

// Downcasts the record at index to Record and yields null on a type mismatch. It assumes records
// is set and index is in range.
template <typename Record>
std::shared_ptr<Record> as(const Outcome &outcome, int index)
{
    return std::dynamic_pointer_cast<Record>(outcome.records->at(index));
}

// Builds RequestParams with every filter absent by default. An empty string is distinct from
// absent, as the empty-category rows show.
RequestParams params(std::optional<qint64> page, std::optional<QString> category = {},
                     std::optional<QString> search = {}, std::optional<QString> tag = {})
{
    RequestParams result;
    result.page = page;
    result.category = category;
    result.searchQuery = search;
    result.tag = tag;
    return result;
}

} // namespace

class WordpressClientTest : public QObject
{
    Q_OBJECT

    FixtureServer server;
    std::unique_ptr<ScopedConfig> hostedRoot;
    QObject context; // the caller: lives through the attachment requests
    // Posts delivered by this test: it ends only when their attachment requests have been
    // answered, so that none of them reaches the server during the next test.
    QList<std::shared_ptr<WPPost>> deliveredPosts;

    // Runs one getContent and waits for its single completion.
    // onDelivery runs inside the completion, before anything else can touch the records.
    Outcome fetch(const QString &site, RecordType type, const RequestParams &requestParams = {},
                  const std::function<void(const WPRecordList &)> &onDelivery = {})
    {
        Outcome outcome;
        WordpressClient().getContent(site, requestParams, type, &context,
                                     [&](bool success, const std::optional<WPRecordList> &records) {
                                         ++outcome.calls;
                                         outcome.success = success;
                                         outcome.records = records;
                                         outcome.onMainThread = QThread::currentThread() == qApp->thread();
                                         // value_or turns a failed delivery into an empty loop.
                                         // The pending flag is read here because the attachment
                                         // follow-up may change it as soon as the callback
                                         // returns.
                                         for (const auto &record : records.value_or(WPRecordList()))
                                             if (const auto post = std::dynamic_pointer_cast<WPPost>(record)) {
                                                 outcome.incompleteAtDelivery.append(post->attachmentsIncomplete);
                                                 deliveredPosts.append(post);
                                             }
                                         // onDelivery is skipped when no records came, so it only
                                         // ever sees a real list.
                                         if (records && onDelivery)
                                             onDelivery(*records);
                                     });
        // QTRY_COMPARE returns from the enclosing function on failure, so it is wrapped in a
        // lambda to keep fetch returning an Outcome. A second completion that arrives before the
        // check also fails it.
        [&] { QTRY_COMPARE(outcome.calls, 1); }();
        return outcome;
    }

private Q_SLOTS:
    void initTestCase()
    {
        // Points the hosted API root at the fixture server for the whole test case, so bare site
        // names resolve to local routes.
        hostedRoot = std::make_unique<ScopedConfig>(
            [this](Config::Settings &settings) { settings.wordpressComApiRoot = server.base(); });
    }
    void init() { server.clearLog(); }
    void cleanup()
    {
        // A failure here means some attachment follow-up did not complete within the QTRY timeout.
        QTRY_VERIFY(std::none_of(deliveredPosts.begin(), deliveredPosts.end(),
                                 [](const auto &post) { return post->attachmentsIncomplete; }));
        deliveredPosts.clear();
    }

    void choosesTheProvider_data()
    {
        QTest::addColumn<QString>("site");
        QTest::addColumn<QString>("target"); // empty: no request at all
        // The test replaces {{base}} with the server address. Any address containing wp-json/wp/v2
        // goes to the REST provider, even with path segments around it.
        QTest::newRow("rest site") << "{{base}}/wp-json/wp/v2/"
                                   << "/wp-json/wp/v2/posts?_embed=1";
        QTest::newRow("rest path inside the text") << "{{base}}/blog/wp-json/wp/v2/en/"
                                                   << "/blog/wp-json/wp/v2/en/posts?_embed=1";
        QTest::newRow("hosted site name") << "harbour" << kHostedPosts;
        // A name starting with upper-case HTTP is still treated as a hosted site name, so the
        // scheme check is case-sensitive.
        QTest::newRow("capital HTTP is a site name")
            << "HTTPharbour" << QString(kHostedPosts).replace("harbour", "HTTPharbour");
        // Any other address is taken as the old JSON API: no request is made and a migration
        // message is logged.
        QTest::newRow("outdated api") << "{{base}}/?json=1" << QString();
    }
    void choosesTheProvider()
    {
        QFETCH(QString, site);
        QFETCH(QString, target);
        LogCapture log;
        const Outcome outcome = fetch(site.replace("{{base}}", server.base()), RecordType::Post);
        QCOMPARE(server.targets(), target.isEmpty() ? QStringList() : QStringList{target});
        QCOMPARE(log.contains(QStringLiteral("The JSON API is no longer supported! Migrate to another API")),
                 target.isEmpty());
        QCOMPARE(outcome.success, false); // every route above is unanswered: a 404 HTML page or nothing
        // The completion runs on the GUI thread in every row, including the outdated API where no
        // request is made at all.
        QVERIFY(outcome.onMainThread);
    }

    void buildsAddresses_data()
    {
        QTest::addColumn<bool>("hosted");
        QTest::addColumn<RecordType>("type");
        QTest::addColumn<RequestParams>("requestParams");
        QTest::addColumn<QString>("expected");
        const QString rest = QStringLiteral("https://example.org/wp-json/wp/v2/");
        const QString hosted = QStringLiteral("https://api.test/rest/v1.1/sites/harbour");
        // Cuts the hosted posts target down to its /posts suffix so it can be appended to a
        // different root.
        const QString fields = kHostedPosts.mid(kHostedPosts.indexOf("/posts"));
        // REST filters map to page, categories, search and tags in that order, and the search text
        // is passed on already encoded.
        QTest::newRow("rest all filters") << false << RecordType::Post << params(2, "5", "a%20b", "7")
                                          << rest + "posts?_embed=1&page=2&categories=5&search=a%20b&tags=7";
        QTest::newRow("rest no filters") << false << RecordType::Post << params({}) << rest + "posts?_embed=1";
        // An empty category is still sent, as an empty categories parameter, unlike an absent one.
        QTest::newRow("rest empty category")
            << false << RecordType::Post << params(1, "") << rest + "posts?_embed=1&page=1&categories=";
        // For categories, the page and category are ignored and the query is fixed to the 20 most
        // used.
        QTest::newRow("rest categories") << false << RecordType::Category << params(3, "5")
                                         << rest + "categories?orderby=count&order=desc&per_page=20";
        QTest::newRow("hosted page one") << true << RecordType::Post << params(1) << hosted + fields + "&page=1";
        // The hosted API uses the singular parameter names category and tag.
        QTest::newRow("hosted all filters") << true << RecordType::Post << params(2, "news", "a%20b", "boats")
                                            << hosted + fields + "&page=2&category=news&search=a%20b&tag=boats";
        QTest::newRow("hosted empty category")
            << true << RecordType::Post << params({}, "") << hosted + fields + "&category=";
        QTest::newRow("hosted categories")
            << true << RecordType::Category << params(1, "news")
            << hosted + kHostedCategories.mid(kHostedCategories.indexOf("/categories")) + "&number=20";
    }
    void buildsAddresses()
    {
        QFETCH(bool, hosted);
        QFETCH(RecordType, type);
        QFETCH(RequestParams, requestParams);
        QFETCH(QString, expected);
        // The providers are called directly here, so the root only needs to be a fixed string, not
        // the fixture server.
        ScopedConfig root([](Config::Settings &settings) { settings.wordpressComApiRoot = "https://api.test"; });
        const std::optional<QString> address =
            hosted ? JetPackProvider().requestUrl("harbour", type, requestParams)
                   : RestApiProvider().requestUrl("https://example.org/wp-json/wp/v2/", type, requestParams);
        // requestUrl returns an optional, and every row here expects a value.
        QCOMPARE(address, std::optional<QString>(expected));
    }

    void mapsARestPage()
    {
        server.routeFile("/wp-json/wp/v2/posts", "articles/wordpress/rest_posts.json");
        const Outcome outcome = fetch(server.base() + kRestSite, RecordType::Post, params(1));
        QVERIFY(outcome.success);
        // The fixture's three posts cover a fully filled post, one with comments closed and
        // nothing embedded, and one with almost no fields.
        QCOMPARE(outcome.records->size(), 3);

        const auto full = as<WPPost>(outcome, 0);
        QVERIFY(full);
        QCOMPARE(full->id, 101);
        QCOMPARE(full->title, QStringLiteral("Spring \u2013 garden"));
        // Dates are compared through dateText, so the check follows the app's formatting rather
        // than a fixed string.
        QCOMPARE(full->date, dateText(QJsonValue("2024-03-05T14:30:00")));
        QCOMPARE(full->link, QStringLiteral("https://example.org/2024/03/spring-garden/"));
        QCOMPARE(full->content, QStringLiteral("<p>Tulips and <b>crocuses</b>.</p>\n"));
        QCOMPARE(full->tags, QStringList({"3", "7"}));
        QCOMPARE(full->categories, QStringList({"5", "12"}));
        QCOMPARE(full->author.name, QStringLiteral("Ana Lima"));
        QCOMPARE(full->author.id, 4);
        QCOMPARE(full->comment_count, 2);
        QCOMPARE(full->comment_open, true);
        QCOMPARE(full->featured_media.url,
                 QStringLiteral("https://example.org/uploads/spring%20garden%2520caf%C3%A9.jpg"));
        QCOMPARE(full->thumbnail.url, QStringLiteral("https://example.org/uploads/spring%20garden-300x200.jpg"));
        QVERIFY(hasFeaturedImage(*full));

        const auto quiet = as<WPPost>(outcome, 1);
        QCOMPARE(quiet->comment_open, false);
        QCOMPARE(quiet->comment_count, 0);
        QCOMPARE(quiet->tags, QStringList());
        QVERIFY(!quiet->author.name && !quiet->featured_media.url && !quiet->thumbnail.url);

        const auto empty = as<WPPost>(outcome, 2);
        // The third post's date is compared with displayDateText of a fixed instant given in epoch
        // seconds, not with dateText of a JSON value.
        QCOMPARE(empty->date, displayDateText(QDateTime::fromSecsSinceEpoch(1709251200)));
        QCOMPARE(empty->tags, QStringList());
        QVERIFY(!empty->author.name && !empty->author.id);
        QVERIFY(!hasFeaturedImage(*empty) && !empty->thumbnail.url);
    }

    void followsUpWithAttachments()
    {
        server.routeFile("/wp-json/wp/v2/posts", "articles/wordpress/rest_posts.json");
        server.routeFile("/wp-json/wp/v2/media?parent=101", "articles/wordpress/rest_media.json");
        server.route("/wp-json/wp/v2/media?parent=103", "<html>gone</html>", 404, "text/html");
        // Holding parent 101's media reply while parent 103 gets a 404 page lets the failing post
        // complete first, while the other is still pending.
        server.hold("/wp-json/wp/v2/media?parent=101");
        int completions = 0;
        int failedCompletions = 0;
        const Outcome outcome =
            fetch(server.base() + kRestSite, RecordType::Post, {}, [&](const WPRecordList &records) {
                // completedAction is set inside the delivery callback, before any attachment reply
                // can be processed, so no completion is missed.
                std::dynamic_pointer_cast<WPPost>(records[0])->completedAction = [&](const QString &) {
                    ++completions;
                };
                std::dynamic_pointer_cast<WPPost>(records[2])->completedAction = [&](const QString &) {
                    ++failedCompletions;
                };
            });
        const auto withMedia = as<WPPost>(outcome, 0);
        const auto failing = as<WPPost>(outcome, 2);
        // Posts 0 and 2 have attachment links and start incomplete. Post 1 has none, so it is
        // already complete at delivery.
        QCOMPARE(outcome.incompleteAtDelivery, QList<bool>({true, false, true}));

        // A failed attachment request still completes the post, clearing the flag and leaving the
        // attachments empty.
        QTRY_COMPARE(failedCompletions, 1);
        QVERIFY(!failing->attachmentsIncomplete);
        QVERIFY(failing->attachments.isEmpty());
        // Two media requests, for parents 101 and 103; the count matches the path and ignores the
        // query.
        QTRY_COMPARE(server.count("/wp-json/wp/v2/media"), 2);
        QCOMPARE(completions, 0);
        server.release("/wp-json/wp/v2/media?parent=101");
        QTRY_COMPARE(completions, 1);
        // After waitUntilQuiet the counts are unchanged, so each completedAction runs exactly
        // once.
        QVERIFY(waitUntilQuiet());
        QCOMPARE(completions, 1);
        QCOMPARE(failedCompletions, 1);
        QVERIFY(!withMedia->attachmentsIncomplete);

        // The image, the audio track and the one without a type; the image without a source is dropped.
        const QList<WPAttachment> &attachments = withMedia->attachments;
        QCOMPARE(attachments.size(), 3);
        QCOMPARE(attachments[0].id, 501);
        QCOMPARE(attachments[0].url, QStringLiteral("https://example.org/uploads/bed%201.jpg"));
        QCOMPARE(attachments[0].mime, QStringLiteral("image/jpeg"));
        QCOMPARE(attachments[0].description, QStringLiteral("<p>Bed one</p>\n"));
        QCOMPARE(attachments[0].sizes.large, QStringLiteral("https://example.org/uploads/bed%201-1024x683.jpg"));
        QCOMPARE(attachments[0].sizes.thumbnail, QStringLiteral("https://example.org/uploads/bed%201-150x150.jpg"));
        QVERIFY(!attachments[0].audio_meta);
        QCOMPARE(attachments[1].id, 502);
        QVERIFY(attachments[1].audio_meta);
        // The audio length is held in milliseconds; the edge-case rows show a length of 12
        // becoming 12000.
        QCOMPARE(attachments[1].audio_meta->length, 215000);
        QCOMPARE(attachments[1].audio_meta->artist, QStringLiteral("The Band"));
        QCOMPARE(attachments[1].audio_meta->album, QStringLiteral("7"));
        QCOMPARE(attachments[2].id, 504);
        QCOMPARE(attachments[2].url, QStringLiteral("https://example.org/uploads/no-mime.png"));
        QVERIFY(!attachments[2].mime && !attachments[2].audio_meta);
    }

    void attachmentEdgeCases_data()
    {
        QTest::addColumn<QByteArray>("media");
        QTest::addColumn<int>("attachments");
        QTest::addColumn<std::optional<qint64>>("length");
        // 9223372036854776 seconds times 1000 exceeds the largest qint64. The attachment is kept,
        // but its length is left empty.
        QTest::newRow("length too long for milliseconds") << QByteArray(
            "[{\"mime_type\":\"audio/ogg\",\"source_url\":\"https://e.org/a.ogg\",\"media_details\":{\"length\":9223372036854776}}]")
                                                          << 1 << std::optional<qint64>();
        // A length sent as text is still read as seconds: 12 becomes 12000.
        QTest::newRow("length as text") << QByteArray(
            "[{\"mime_type\":\"audio/ogg\",\"source_url\":\"https://e.org/a.ogg\",\"media_details\":{\"length\":\"12\"}}]")
                                        << 1 << std::optional<qint64>(12000);
        // A JSON object or a bare value instead of a list yields no attachments, yet
        // completedAction still runs once.
        QTest::newRow("error object") << QByteArray("{\"code\":\"rest_forbidden\",\"data\":{\"status\":401}}") << 0
                                      << std::optional<qint64>();
        QTest::newRow("bare value") << QByteArray("42") << 0 << std::optional<qint64>();
    }
    void attachmentEdgeCases()
    {
        QFETCH(QByteArray, media);
        QFETCH(int, attachments);
        QFETCH(std::optional<qint64>, length);
        server.route("/media", media);
        auto post = std::make_shared<WPPost>();
        int completions = 0;
        // Every row expects completedAction to be called once with the text abc, including rows
        // that yield nothing.
        post->completedAction = [&](const QString &text) {
            QCOMPARE(text, QStringLiteral("abc"));
            ++completions;
        };
        QObject context;
        // parseAttachments is called directly on a plain HTTP response, without WordpressClient,
        // and the post is captured by shared pointer.
        platform::HttpClient::get(server.url("/media"), &context, [post](const platform::HttpResponse &response) {
            RestApiProvider::parseAttachments(response, post);
        });
        QTRY_COMPARE(completions, 1);
        QCOMPARE(post->attachments.size(), attachments);
        // Only rows with an attachment check its audio length, since first() needs a non-empty
        // list.
        if (attachments)
            QCOMPARE(post->attachments.first().audio_meta->length, length);
    }

    void refusesAttachmentLinksThatAreNotWeb()
    {
        // The attachment link uses the file scheme, not http or https.
        server.route("/wp-json/wp/v2/posts",
                     "[{\"id\":1,\"_links\":{\"wp:attachment\":[{\"href\":\"file:///etc/passwd\"}]}}]");
        const Outcome outcome = fetch(server.base() + kRestSite, RecordType::Post);
        const auto post = as<WPPost>(outcome, 0);
        // The post still starts incomplete, then completes with no attachments.
        QCOMPARE(outcome.incompleteAtDelivery, QList<bool>{true});
        QTRY_VERIFY(!post->attachmentsIncomplete);
        QVERIFY(post->attachments.isEmpty());
    }

    void mapsRestCategories()
    {
        server.routeFile("/wp-json/wp/v2/categories", "articles/wordpress/rest_categories.json");
        const Outcome outcome = fetch(server.base() + kRestSite, RecordType::Category);
        // Category requests ignore the page and category and ask for the 20 most used.
        QCOMPARE(server.targets(), QStringList{"/wp-json/wp/v2/categories?orderby=count&order=desc&per_page=20"});
        QCOMPARE(outcome.records->size(), 3);
        const auto garden = as<WPCategory>(outcome, 0);
        QCOMPARE(garden->id, QStringLiteral("5"));
        QCOMPARE(garden->name, QStringLiteral("Garden"));
        QCOMPARE(garden->count, 42);
        // Fields the REST fixture does not provide stay empty optionals.
        QVERIFY(!garden->link && !garden->taxonomy && !garden->parent && !garden->description);
        QCOMPARE(as<WPCategory>(outcome, 1)->count, 7);
        QCOMPARE(as<WPCategory>(outcome, 2)->count, 0);
    }

    void categoryNamesAreDecoded_data() { addEscapedNameRows(); }
    void categoryNamesAreDecoded()
    {
        QFETCH(QString, escaped);
        QFETCH(QString, shown);
        // One object carries both id and ID, so the same JSON serves the REST list and the hosted
        // categories wrapper.
        const QJsonObject category{{u"id"_s, 5}, {u"ID"_s, 5}, {u"slug"_s, u"food"_s}, {u"name"_s, escaped}};
        server.route("/wp-json/wp/v2/categories", QJsonDocument(QJsonArray{category}).toJson());
        server.route("/rest/v1.1/sites/harbour/categories",
                     QJsonDocument(QJsonObject{{u"categories"_s, QJsonArray{category}}}).toJson());
        QCOMPARE(as<WPCategory>(fetch(server.base() + kRestSite, RecordType::Category), 0)->name, shown);
        // Both providers must decode the name the same way.
        QCOMPARE(as<WPCategory>(fetch("harbour", RecordType::Category), 0)->name, shown);
    }

    void postTitlesAreDecoded_data() { addEscapedNameRows(); }
    void postTitlesAreDecoded()
    {
        QFETCH(QString, escaped);
        QFETCH(QString, shown);
        // A REST title sits under title.rendered, while a hosted one is a plain string; both are
        // fed the same escaped text.
        const QJsonObject restPost{{u"id"_s, 7}, {u"title"_s, QJsonObject{{u"rendered"_s, escaped}}}};
        const QJsonObject hostedPost{{u"ID"_s, 7}, {u"title"_s, escaped}};
        server.route("/wp-json/wp/v2/posts", QJsonDocument(QJsonArray{restPost}).toJson());
        server.route("/rest/v1.1/sites/harbour/posts",
                     QJsonDocument(QJsonObject{{u"posts"_s, QJsonArray{hostedPost}}}).toJson());
        QCOMPARE(as<WPPost>(fetch(server.base() + kRestSite, RecordType::Post, params(1)), 0)->title, shown);
        QCOMPARE(as<WPPost>(fetch("harbour", RecordType::Post, params(1)), 0)->title, shown);
    }

    // Display names come HTML-escaped as titles do: the byline shows their characters.
    void authorNamesAreDecoded_data() { addEscapedNameRows(); }
    void authorNamesAreDecoded()
    {
        QFETCH(QString, escaped);
        QFETCH(QString, shown);
        const QJsonObject author{{u"id"_s, 4}, {u"ID"_s, 4}, {u"name"_s, escaped}};
        // The REST author comes from _embedded.author, and the hosted one from a top-level author
        // object.
        const QJsonObject restPost{{u"id"_s, 7}, {u"_embedded"_s, QJsonObject{{u"author"_s, QJsonArray{author}}}}};
        const QJsonObject hostedPost{{u"ID"_s, 7}, {u"author"_s, author}};
        server.route("/wp-json/wp/v2/posts", QJsonDocument(QJsonArray{restPost}).toJson());
        server.route("/rest/v1.1/sites/harbour/posts",
                     QJsonDocument(QJsonObject{{u"posts"_s, QJsonArray{hostedPost}}}).toJson());
        for (const QString &site : {server.base() + kRestSite, u"harbour"_s}) {
            const auto post = as<WPPost>(fetch(site, RecordType::Post, params(1)), 0);
            QCOMPARE(post->author.name, shown);
            // postByline shows the decoded name with no date part, since neither post has a date.
            QCOMPARE(postByline(*post), u"By "_s + shown);
        }
    }

    void mapsHostedPosts()
    {
        // The route is the bare posts path; the logged target shows the full field list plus
        // page=1.
        server.routeFile("/rest/v1.1/sites/harbour/posts", "articles/wordpress/jetpack_posts.json");
        const Outcome outcome = fetch("harbour", RecordType::Post, params(1));
        QCOMPARE(server.targets(), QStringList{kHostedPosts + "&page=1"});
        QCOMPARE(outcome.records->size(), 2);

        const auto harbour = as<WPPost>(outcome, 0);
        QCOMPARE(harbour->id, 77);
        QCOMPARE(harbour->title, QStringLiteral("Harbour lights"));
        // Timezone-suffixed dates go through dateText, and the second check ensures the raw ISO
        // string is not passed through unchanged.
        QCOMPARE(harbour->date, dateText(QJsonValue("2024-03-05T14:30:00+00:00")));
        QVERIFY(harbour->date != QStringLiteral("2024-03-05T14:30:00+00:00"));
        QCOMPARE(harbour->link, QStringLiteral("https://harbour.example.com/2024/03/05/harbour-lights/"));
        QCOMPARE(harbour->content, QStringLiteral("<p>Boats at dusk.</p>\n"));
        QCOMPARE(harbour->author.name, QStringLiteral("Ed Park"));
        QCOMPARE(harbour->author.id, 9);
        QCOMPARE(harbour->comment_count, 3);
        QCOMPARE(harbour->comment_open, true);
        QCOMPARE(harbour->featured_media.url,
                 QStringLiteral("https://harbour.example.com/files/2024/03/dusk%20boat.jpg"));
        QCOMPARE(harbour->thumbnail.url, QStringLiteral("https://harbour.example.com/files/2024/03/dusk-thumb.jpg"));
        // Hosted posts carry their attachments inline, so none is pending at delivery.
        QVERIFY(!harbour->attachmentsIncomplete);
        // Member order is the JSON reader's, not the answer's: compare as sets.
        QStringList tags = *harbour->tags;
        tags.sort();
        QCOMPARE(tags, QStringList({"boats", "night"}));
        QCOMPARE(harbour->categories, QStringList{"photos"});
        QCOMPARE(harbour->attachments.size(), 2);
        // Attachments are looked up by id for the same reason as the tags.
        const auto image = std::find_if(harbour->attachments.begin(), harbour->attachments.end(),
                                        [](const WPAttachment &attachment) { return attachment.id == 31; });
        const auto audio = std::find_if(harbour->attachments.begin(), harbour->attachments.end(),
                                        [](const WPAttachment &attachment) { return attachment.id == 32; });
        QVERIFY(image != harbour->attachments.end() && audio != harbour->attachments.end());
        QCOMPARE(image->mime, QStringLiteral("image/jpeg"));
        QCOMPARE(image->sizes.large, QStringLiteral("https://harbour.example.com/files/l%20%C3%A9.jpg"));
        QCOMPARE(image->sizes.thumbnail, QStringLiteral("https://harbour.example.com/files/t.jpg"));
        // An attachment without an address keeps its description but gets no URL and no audio
        // data.
        QVERIFY(!audio->url && !audio->audio_meta);
        QCOMPARE(audio->description, QStringLiteral("no address"));

        const auto plain = as<WPPost>(outcome, 1);
        // featured_media.url is an empty string here, not an absent value, and hasFeaturedImage
        // treats that as no image.
        QCOMPARE(plain->featured_media.url, QString());
        QVERIFY(!hasFeaturedImage(*plain));
        QVERIFY(!plain->thumbnail.url);
        QVERIFY(!plain->comment_open && !plain->comment_count);
        QCOMPARE(plain->tags, QStringList());
        QCOMPARE(plain->categories, QStringList());
        QCOMPARE(plain->attachments.size(), 1);
        QCOMPARE(plain->attachments.first().url, QStringLiteral("https://harbour.example.com/files/a.jpg"));
    }

    void mapsHostedCategories()
    {
        server.routeFile("/rest/v1.1/sites/harbour/categories", "articles/wordpress/jetpack_categories.json");
        const Outcome outcome = fetch("harbour", RecordType::Category);
        // Hosted category requests append number=20 to the fixed query.
        QCOMPARE(server.targets(), QStringList{kHostedCategories + "&number=20"});
        QCOMPARE(outcome.records->size(), 2);
        QCOMPARE(as<WPCategory>(outcome, 0)->id, QStringLiteral("photos"));
        QCOMPARE(as<WPCategory>(outcome, 0)->name, QStringLiteral("Photos"));
        QCOMPARE(as<WPCategory>(outcome, 0)->count, 10);
        QCOMPARE(as<WPCategory>(outcome, 1)->count, 4);
    }

    void reportsFailures_data()
    {
        QTest::addColumn<QString>("site");
        QTest::addColumn<QByteArray>("body"); // empty: leave the posts unrouted
        QTest::addColumn<int>("status");
        QTest::addColumn<RecordType>("type");
        QTest::addColumn<bool>("success");
        QTest::addColumn<int>("requests");
        const QString rest = QStringLiteral("{{base}}") + kRestSite;
        // closedPortUrl gives a REST address with nothing listening, so the call fails without the
        // server ever seeing a request.
        QTest::newRow("closed port") << FixtureServer::closedPortUrl(kRestSite).toString() << QByteArray() << 200
                                     << RecordType::Post << false << 0;
        QTest::newRow("html page") << rest << QByteArray("<html><body>Oops</body></html>") << 200 << RecordType::Post
                                   << false << 1;
        QTest::newRow("empty body") << rest << QByteArray(" ") << 200 << RecordType::Post << false << 1;
        // An empty list, a status-400 error object, a bare number or text, and a hosted error body
        // all succeed with no records. Only non-JSON bodies, a failed connection, the outdated API
        // and an unknown type fail.
        QTest::newRow("empty list") << rest << QByteArray("[]") << 200 << RecordType::Post << true << 1;
        QTest::newRow("error object") << rest
                                      << QByteArray(
                                             "{\"code\":\"rest_post_invalid_page_number\",\"data\":{\"status\":400}}")
                                      << 400 << RecordType::Post << true << 1;
        QTest::newRow("bare number") << rest << QByteArray("42") << 200 << RecordType::Post << true << 1;
        QTest::newRow("bare text") << rest << QByteArray("\"x\"") << 200 << RecordType::Category << true << 1;
        QTest::newRow("hosted without posts")
            << "harbour" << QByteArray("{\"error\":\"unknown_blog\"}") << 404 << RecordType::Post << true << 1;
        // A base address without the wp-json path is the outdated API, so no request is sent.
        QTest::newRow("outdated api") << "{{base}}/blog" << QByteArray("[]") << 200 << RecordType::Post << false << 0;
        // An out-of-range RecordType fails before any request is made.
        QTest::newRow("unknown record type") << rest << QByteArray("[]") << 200 << RecordType(99) << false << 0;
    }
    void reportsFailures()
    {
        QFETCH(QString, site);
        QFETCH(QByteArray, body);
        QFETCH(int, status);
        QFETCH(RecordType, type);
        QFETCH(bool, success);
        QFETCH(int, requests);
        // Every route gets the same body and status, so each row only changes what the server
        // answers.
        for (const char *path : {"/wp-json/wp/v2/posts", "/wp-json/wp/v2/categories", "/rest/v1.1/sites/harbour/posts"})
            server.route(QString::fromLatin1(path), body, status);
        LogCapture log;
        const Outcome outcome = fetch(site.replace("{{base}}", server.base()), type);
        QCOMPARE(outcome.success, success);
        // Records are present exactly when the call succeeds, and then the list is empty.
        QCOMPARE(outcome.records.has_value(), success);
        if (success)
            QVERIFY(outcome.records->isEmpty());
        QCOMPARE(server.requests().size(), requests);
        // Among these rows, answered is false only for the closed port.
        const bool answered = site.contains(server.base()) || site == "harbour";
        // One Request: log line is expected whenever a request reached the server, and also for
        // the closed port, whose request is logged though the server never sees it. The outdated
        // API and the unknown type log none.
        QCOMPARE(std::count_if(log.lines().begin(), log.lines().end(),
                               [](const QString &line) { return line.startsWith("Request: "); }),
                 qsizetype(requests > 0 || (!answered && type != RecordType(99))));
    }
};

APP_TEST_MAIN(WordpressClientTest)
#include "tst_wordpressclient.moc"
