/*
 * Drives the shared fault table against five article clients: configuration and overview loads
 * through ConfigParser, WordPress REST and hosted WordPress through WordpressClient, and an RSS
 * feed through FeedParser. Each entry gives its fixture as the good answer, its content type,
 * optionally how settings point at the server, and a start function. That function sends one
 * request whose completion records into the row's shared ClientOutcome. The configuration cache is
 * removed before and after each row, so no row starts with one left by another.
 */
#include "ConfigurationCache.h"
#include "FaultTable.h"
#include "TestEnvironment.h"
#include "app/config/ConfigCacheWriter.h"
#include "app/config/ConfigParser.h"
#include "articles/wordpress/WordpressClient.h"
#include "platform/feed/FeedParser.h"

using namespace Qt::StringLiterals;
using Result = ClientOutcome::Result;

namespace {

// Hears a configuration or overview load for one row; gone with the row's context.
class ConfigListener : public QObject, public ConfigParserDelegate
{
public:
    // The row's context is the parent, so the listener and its parser go when runRow's inner scope
    // ends. The outcome is shared, so runRow can still read it afterwards.
    ConfigListener(QObject *context, std::shared_ptr<ClientOutcome> outcome)
        : QObject(context)
        , parser(this)
        , m_outcome(std::move(outcome))
    {
        parser.setDelegate(this);
    }

    void configParserDidFail(const QString &) override { m_outcome->record(Result::Failed); }
    // A parse that yields no sections records Empty rather than Failed, which rows expecting
    // FailureOrEmpty accept.
    void configParserDidParseSections(const QList<Section> &sections) override
    {
        m_outcome->recordList(true, sections.size());
    }
    void configParserDidParseOverview(const QList<Tab> &tabs) override { m_outcome->recordList(true, tabs.size()); }

    ConfigParser parser;

private:
    std::shared_ptr<ClientOutcome> m_outcome;
};

// site turns the server's base into the site argument getContent takes. For hosted WordPress it
// returns a fixed site name, and pointAt aims the API root at the server instead.
FaultClient wordpress(const QString &name, const QString &fixture, std::function<QString(const QString &)> site,
                      std::function<void(Config::Settings &, const QString &)> pointAt = {})
{
    return {name, FixtureServer::fixture(fixture), "application/json", std::move(pointAt),
            [site = std::move(site)](const QString &base, QObject *context,
                                     const std::shared_ptr<ClientOutcome> &outcome) {
                WordpressClient().getContent(site(base), RequestParams(), RecordType::Post, context,
                                             [outcome](bool success, const std::optional<WPRecordList> &records) {
                                                 // A success without a record list counts as zero
                                                 // records and so records Empty.
                                                 outcome->recordList(success, records ? records->size() : 0);
                                             });
            }};
}

const QList<FaultClient> &clients()
{
    // The listeners created here are never deleted directly. Their parent context frees them.
    static const QList<FaultClient> all{
        {u"configuration"_s,
         FixtureServer::fixture(u"app/config.json"_s),
         "application/json",
         {},
         [](const QString &base, QObject *context, const std::shared_ptr<ClientOutcome> &outcome) {
             (new ConfigListener(context, outcome))->parser.parseConfig(base + u"/config.json"_s);
         }},
        {u"overview"_s,
         FixtureServer::fixture(u"app/overview.json"_s),
         "application/json",
         {},
         [](const QString &base, QObject *context, const std::shared_ptr<ClientOutcome> &outcome) {
             (new ConfigListener(context, outcome))->parser.parseOverview(base + u"/overview.json"_s);
         }},
        wordpress(u"WordPress REST"_s, u"articles/wordpress/rest_posts.json"_s,
                  [](const QString &base) { return base + u"/wp-json/wp/v2/"_s; }),
        wordpress(
            u"hosted WordPress"_s, u"articles/wordpress/jetpack_posts.json"_s,
            [](const QString &) { return u"harbour"_s; },
            [](Config::Settings &settings, const QString &base) { settings.wordpressComApiRoot = base; }),
        {u"RSS"_s,
         FixtureServer::fixture(u"platform/feed/rss-full.xml"_s),
         "application/rss+xml",
         {},
         [](const QString &base, QObject *context, const std::shared_ptr<ClientOutcome> &outcome) {
             // Any result that is not a failure counts as a list, filled or empty by its item
             // count.
             platform::FeedParser(QUrl(base + u"/feed.xml"_s))
                 .parse(context, [outcome](const platform::FeedResult &result) {
                     outcome->recordList(!result.isFailure(), result.items.size());
                 });
         }},
    };
    return all;
}

} // namespace

class FaultyServerArticlesTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { removeConfigurationCache(); }
    void cleanup() { removeConfigurationCache(); }

    void eachClientMeetsEachFault_data() { FaultTable::addRows(clients()); }
    void eachClientMeetsEachFault() { FaultTable::runRow(clients()); }
};

APP_TEST_MAIN(FaultyServerArticlesTest)
#include "tst_faultyserver_articles.moc"
