/*
 * Measures FeedParser::parseDocument on a generated 1,000-item RSS 2.0 feed against a bare
 * QXmlStreamReader pass over the same bytes. BM_ParseRssThousandItems lets the library time the
 * parse, and on every iteration also times, with library timing paused, a token-only read of the
 * feed, so it can report the parse-to-read ratio. BM_StreamReaderSameBytes times the token-only
 * read on its own. Each benchmark builds the feed once before its loop, and both report throughput
 * in feed bytes.
 */
#include "platform/feed/FeedParser.h"

#include <QXmlStreamReader>
#include <benchmark/benchmark.h>
#include <chrono>

namespace {

// A 1,000-item feed shaped like a busy news site's: CDATA bodies, content, enclosures and media.
QByteArray thousandItemFeed()
{
    // The root declares the content and media namespaces so the content:encoded and media:content
    // elements in each item are namespaced.
    QByteArray feed = R"(<?xml version="1.0" encoding="UTF-8"?>
<rss version="2.0" xmlns:content="http://purl.org/rss/1.0/modules/content/" xmlns:media="http://search.yahoo.com/mrss/">
<channel><title>Bench</title><link>https://news.example.org/</link><description>Bench feed</description>
)";
    // Items differ only by their index n, which appears in the link, image, enclosure and media
    // URLs; each title also carries an escaped ampersand, and both bodies are CDATA.
    for (int i = 0; i < 1000; ++i) {
        const QByteArray n = QByteArray::number(i);
        feed += "<item><title>Story number " + n
                + " &amp; more</title>"
                  "<link>https://news.example.org/story/"
                + n
                + "/</link>"
                  "<pubDate>Wed, 02 Oct 2002 13:00:00 +0200</pubDate>"
                  "<description><![CDATA[<p><img src=\"https://news.example.org/img/"
                + n
                + ".jpg\"> A short summary "
                  "of the story with a few sentences of text.</p>]]></description>"
                  "<content:encoded><![CDATA[<p>The full story, paragraph one.</p><p>Paragraph two with "
                  "<a href=\"https://news.example.org/\">a link</a>.</p>]]></content:encoded>"
                  "<enclosure url=\"https://cdn.example.org/"
                + n
                + ".mp3\" length=\"1000\" type=\"audio/mpeg\"/>"
                  "<media:content url=\"https://cdn.example.org/"
                + n
                + ".mp4\" type=\"video/mp4\"/>"
                  "</item>\n";
    }
    return feed + "</channel></rss>\n";
}

// Counts each token readNext yields until atEnd, which is true at the end of the document or after
// an error; returning the count lets DoNotOptimize keep the loop from being discarded.
qint64 readTokensOnly(const QByteArray &document)
{
    QXmlStreamReader xml(document);
    qint64 tokens = 0;
    while (!xml.atEnd()) {
        xml.readNext();
        ++tokens;
    }
    return tokens;
}

void BM_ParseRssThousandItems(benchmark::State &state)
{
    const QByteArray feed = thousandItemFeed();
    // Both sums come from steady_clock, independent of the library's own timer, so the ratio
    // compares like with like.
    double parseSeconds = 0;
    double readerSeconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const platform::FeedResult result = platform::FeedParser::parseDocument(feed);
        // The end stamp is taken straight after parsing, so DoNotOptimize and the paused reader
        // pass add nothing to parseSeconds.
        const auto parsed = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(result.items.size());
        // The reader pass runs with library timing paused, so the reported time per iteration
        // covers parsing only.
        state.PauseTiming();
        const auto readStart = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(readTokensOnly(feed));
        readerSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - readStart).count();
        state.ResumeTiming();
        // Adds the interval stamped before the pause, not the time up to here.
        parseSeconds += std::chrono::duration<double>(parsed - start).count();
    }
    // How much building the items costs over reading the same bytes.
    state.counters["ratio_to_reader"] = parseSeconds / readerSeconds;
    // Throughput is feed bytes per second of parsing.
    state.SetBytesProcessed(state.iterations() * feed.size());
}
// No Arg is given, so the library chooses the iteration count.
BENCHMARK(BM_ParseRssThousandItems)->Unit(benchmark::kMillisecond);

// The same token-only pass as the ratio's denominator, here timed by the library itself.
void BM_StreamReaderSameBytes(benchmark::State &state)
{
    const QByteArray feed = thousandItemFeed();
    for (auto _ : state)
        benchmark::DoNotOptimize(readTokensOnly(feed));
    state.SetBytesProcessed(state.iterations() * feed.size());
}
BENCHMARK(BM_StreamReaderSameBytes)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
