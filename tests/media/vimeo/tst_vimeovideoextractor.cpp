/*
 * Runs VimeoVideoExtractor::extractVideo against player-config fixtures on the fixture server. It
 * checks which video and thumbnail qualities are kept, how an id or a vimeo.com address becomes
 * the config path, which error each bad answer or setting gives, and how completions arrive. start
 * wires one call to an Outcome that counts completions and notes the thread; extract waits for the
 * first completion, then spins the event loop once more to show no second one follows. Invalid ids
 * complete inside the call itself, and a context destroyed first gets no completion.
 */
#include "FixtureServer.h"
#include "LogCapture.h"
#include "ScopedConfig.h"
#include "TestEnvironment.h"
#include "media/vimeo/VimeoVideoExtractor.h"

#include <QApplication>

using namespace Qt::StringLiterals;
using platform::Error;

namespace {

struct Outcome
{
    // Completions seen: every test expects exactly one, except the dropped answer, which expects
    // none.
    int calls = 0;
    std::optional<VimeoVideo> video;
    std::optional<Error> error;
    bool onMainThread = false;
};

template <typename Quality>
QStringList qualities(const QHash<Quality, QUrl> &map)
{
    // Keys are turned into their raw names and sorted, so comparisons do not depend on hash order.
    QStringList texts;
    for (Quality quality : map.keys())
        texts.append(rawValue(quality));
    texts.sort();
    return texts;
}

// An error as one readable line, so that a failed comparison shows both sides.
QString describe(const std::optional<Error> &error)
{
    if (!error)
        return u"no error"_s;
    return u"%1 %2: %3 / %4"_s.arg(error->domain)
        .arg(error->code)
        .arg(error->localizedDescription, error->localizedFailureReason);
}

} // namespace

class VimeoVideoExtractorTest : public QObject
{
    Q_OBJECT

    FixtureServer server;
    std::unique_ptr<ScopedConfig> playerRoot;

    // Starts one extraction; the outcome fills in as the completion runs.
    static void start(const std::variant<QString, QUrl> &what, QObject *context, Outcome &outcome)
    {
        // The lambda keeps a reference to outcome, so outcome must outlive any completion; the
        // dropped-answer test therefore keeps it outside the context's scope.
        auto completion = [&outcome](const std::optional<VimeoVideo> &video, const std::optional<Error> &error) {
            ++outcome.calls;
            outcome.video = video;
            outcome.error = error;
            outcome.onMainThread = QThread::currentThread() == qApp->thread();
        };
        // Picks the QString or the QUrl overload from the variant.
        if (std::holds_alternative<QString>(what))
            VimeoVideoExtractor::extractVideo(std::get<QString>(what), context, completion);
        else
            VimeoVideoExtractor::extractVideo(std::get<QUrl>(what), context, completion);
    }

    // One extraction run to its single completion.
    Outcome extract(const std::variant<QString, QUrl> &what)
    {
        QObject context;
        Outcome outcome;
        start(what, &context, outcome);
        // QTRY_COMPARE returns from the function it sits in, so it is wrapped in a lambda inside
        // this non-void helper; after the first completion, one more event pass and a second check
        // show it is not followed by another.
        [&] { QTRY_COMPARE(outcome.calls, 1); }();
        QCoreApplication::processEvents();
        [&] { QCOMPARE(outcome.calls, 1); }();
        return outcome;
    }

private Q_SLOTS:
    void initTestCase()
    {
        playerRoot = std::make_unique<ScopedConfig>(
            [&](Config::Settings &settings) { settings.vimeoPlayerRoot = server.base(); });
    }
    void init() { server.clearLog(); }

    void readsFilesTitleAndThumbnails()
    {
        server.routeFile(u"/video/123/config"_s, u"media/vimeo/player_config.json"_s);
        const Outcome outcome = extract(u"123"_s);
        QVERIFY(outcome.onMainThread);
        QVERIFY(!outcome.error);
        QVERIFY(outcome.video);
        QCOMPARE(server.targets(), QStringList{u"/video/123/config"_s});
        QCOMPARE(outcome.video->title, u"Harbour at dawn"_s);
        // 2160p is no known quality; the script address and the entry without one give nothing.
        QCOMPARE(qualities(outcome.video->videoURL), (QStringList{u"360p"_s, u"720p"_s, u"unknown"_s}));
        QCOMPARE(outcome.video->videoURL.value(VimeoVideoQuality::Quality720p), server.url(u"/progressive/720p.mp4"_s));
        // 2160p being no known quality, its file is the one stored under QualityUnknown.
        QCOMPARE(outcome.video->videoURL.value(VimeoVideoQuality::QualityUnknown),
                 server.url(u"/progressive/2160p.mp4"_s));
        // A size given as a number is no address.
        QCOMPARE(qualities(outcome.video->thumbnailURL), (QStringList{u"640"_s, u"base"_s}));
        QCOMPARE(outcome.video->thumbnailURL.value(VimeoThumbnailQuality::QualityBase), server.url(u"/thumbs/123"_s));
    }

    void findsTheVideoId_data()
    {
        QTest::addColumn<QVariant>("what");
        QTest::addColumn<QString>("target");
        QTest::newRow("id") << QVariant(u"123"_s) << u"/video/123/config"_s;
        // For an address the id is taken from its path; a trailing slash or channel segments
        // before it still give 123.
        QTest::newRow("address") << QVariant(QUrl(u"https://vimeo.com/123"_s)) << u"/video/123/config"_s;
        QTest::newRow("address with a trailing slash")
            << QVariant(QUrl(u"https://vimeo.com/channels/staff/123/"_s)) << u"/video/123/config"_s;
        // An id is percent-encoded as one path segment: 12/3?x#y becomes 12%2F3%3Fx%23y, so it
        // cannot change the path, query or fragment.
        QTest::newRow("id holding path characters") << QVariant(u"12/3?x#y"_s) << u"/video/12%2F3%3Fx%23y/config"_s;
    }
    void findsTheVideoId()
    {
        QFETCH(QVariant, what);
        QFETCH(QString, target);
        server.routeFile(u"/video/123/config"_s, u"media/vimeo/player_config.json"_s);
        // The QVariant's type picks the QUrl overload or the QString one.
        if (what.typeId() == QMetaType::QUrl)
            extract(what.toUrl());
        else
            extract(what.toString());
        QCOMPARE(server.targets(), QStringList{target});
    }

    void succeedsWithoutTitleAndWhateverTheStatus()
    {
        FixtureServer::Reply notFound;
        // The 404 status is ignored: the body is read as a config, and a config without a title
        // gives an empty title rather than an error.
        notFound.status = 404;
        notFound.body = FixtureServer::fixture(u"media/vimeo/player_config_untitled.json"_s);
        server.route(u"/video/124/config"_s, notFound);
        const Outcome outcome = extract(u"124"_s);
        QVERIFY(outcome.video);
        QCOMPARE(outcome.video->title, QString());
        QCOMPARE(qualities(outcome.video->videoURL), QStringList{u"720p"_s});
    }

    void reportsErrors_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("description");
        QTest::addColumn<QString>("reason");
        const QString noMp4 = u"Failed to retrive mp4 video url"_s;
        // Codes as the rows expect them: 5 for an empty progressive list, 4 for a missing list or
        // one of numbers, 3 for a body that is not a JSON object, 2 for an empty body; 1 and 0
        // come from the root and id tests below.
        QTest::newRow("empty progressive list")
            << FixtureServer::fixture(u"media/vimeo/player_config_empty_progressive.json"_s) << 5 << noMp4 << noMp4;
        QTest::newRow("no progressive list")
            << FixtureServer::fixture(u"media/vimeo/player_config_no_progressive.json"_s) << 4 << noMp4 << noMp4;
        QTest::newRow("progressive list of numbers")
            << FixtureServer::fixture(u"media/vimeo/player_config_progressive_numbers.json"_s) << 4 << noMp4 << noMp4;
        QTest::newRow("a list") << QByteArray("[1,2]") << 3 << u"Invalid response"_s
                                << u"Failed to parse Vimeo response"_s;
        QTest::newRow("not json") << QByteArray("not json") << 3 << u"Failed to parse Vimeo response"_s
                                  << u"Failed to parse Vimeo response"_s;
        QTest::newRow("empty body") << QByteArray() << 2 << u"Invalid response"_s << u"Invalid response from Vimeo"_s;
    }
    void reportsErrors()
    {
        QFETCH(QByteArray, body);
        QFETCH(int, code);
        QFETCH(QString, description);
        QFETCH(QString, reason);
        server.route(u"/video/9/config"_s, body);
        const Outcome outcome = extract(u"9"_s);
        QVERIFY(!outcome.video);
        QVERIFY(outcome.onMainThread);
        // Both sides go through describe, so a mismatch shows all four fields.
        QCOMPARE(describe(outcome.error), describe(Error{VimeoVideoExtractor::domain, code, description, reason}));
    }

    void reportsInvalidIdsAtOnce_data()
    {
        QTest::addColumn<QVariant>("what");
        QTest::addColumn<QString>("reason");
        QTest::newRow("empty id") << QVariant(QString()) << u"Invalid video id"_s;
        QTest::newRow("address without path")
            << QVariant(QUrl(u"https://vimeo.com"_s)) << u"Failed to parse the video id"_s;
        QTest::newRow("address of the root")
            << QVariant(QUrl(u"https://vimeo.com/"_s)) << u"Failed to parse the video id"_s;
    }
    void reportsInvalidIdsAtOnce()
    {
        QFETCH(QVariant, what);
        QFETCH(QString, reason);
        QObject context;
        Outcome outcome;
        if (what.typeId() == QMetaType::QUrl)
            start(what.toUrl(), &context, outcome);
        else
            start(what.toString(), &context, outcome);
        // Checked straight after start, with no waiting: the completion already ran inside the
        // call; the event pass after it shows none follows, and no request was made.
        QCOMPARE(outcome.calls, 1);
        QCOMPARE(describe(outcome.error),
                 describe(Error{VimeoVideoExtractor::domain, 0, u"Invalid video id"_s, reason}));
        QCoreApplication::processEvents();
        QCOMPARE(outcome.calls, 1);
        QVERIFY(server.targets().isEmpty());
    }

    void reportsAnUnusablePlayerRoot()
    {
        // A root with no scheme gives code 1, Failed to retrieve video URL, in the extractor's
        // domain.
        ScopedConfig noRoot([](Config::Settings &settings) { settings.vimeoPlayerRoot = u"player.vimeo.com"_s; });
        const Outcome outcome = extract(u"123"_s);
        QCOMPARE(describe(outcome.error),
                 describe(Error{VimeoVideoExtractor::domain, 1, u"Failed to retrieve video URL"_s,
                                u"Failed to retrieve video URL"_s}));
    }

    void passesTransportErrorsOn()
    {
        ScopedConfig closed([](Config::Settings &settings) {
            // A closed port gives a refused connection; the error keeps the network domain and
            // QNetworkReply's code instead of an extractor code.
            settings.vimeoPlayerRoot = FixtureServer::closedPortUrl(u""_s).toString(QUrl::StripTrailingSlash);
        });
        const Outcome outcome = extract(u"123"_s);
        QVERIFY(outcome.error);
        QCOMPARE(outcome.error->domain, Error::networkDomain());
        QCOMPARE(outcome.error->code, int(QNetworkReply::ConnectionRefusedError));
        QVERIFY(!outcome.error->localizedDescription.isEmpty());
    }

    void dropsTheAnswerWhenTheCallerIsGone()
    {
        server.routeFile(u"/video/123/config"_s, u"media/vimeo/player_config.json"_s);
        server.hold(u"/video/123/config"_s);
        Outcome outcome;
        {
            // The context is destroyed at the end of this block, after the held request has
            // reached the server and before its answer is released.
            QObject context;
            start(u"123"_s, &context, outcome);
            QTRY_COMPARE(server.count(u"/video/123/config"_s), 1);
        }
        server.release(u"/video/123/config"_s);
        // A later extraction's answer comes after the released one would have.
        QVERIFY(extract(u"123"_s).video);
        // The first extraction's completion never ran, though its answer was sent.
        QCOMPARE(outcome.calls, 0);
    }

    void saysWhenThereIsNoCompletion()
    {
        LogCapture log;
        QObject context;
        // An empty std::function as completion: the extractor logs one error line and the test
        // expects nothing else of it.
        VimeoVideoExtractor::extractVideo(u"123"_s, &context, {});
        QCOMPARE(log.lines(), QStringList{u"ERROR: Invalid completion handler"_s});
    }
};

APP_TEST_MAIN(VimeoVideoExtractorTest)
#include "tst_vimeovideoextractor.moc"
