/*
 * Tests PagedListState, which tracks paging position and allows only one request at a time.
 * beginRequest returns an id, or nothing while a request is in flight or after the list has ended.
 * finishRequest accepts only the current id, and reset makes every earlier id stale. advance moves
 * the page, offset or token depending on the cursor kind, and it can end the list. end and reset
 * decide whether more can be loaded.
 */
#include "TestEnvironment.h"
#include "listkit/list/PagedListState.h"

#include <QApplication>

using Cursor = PagedListState::Cursor;

class PagedListStateTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // A second beginRequest while the first is in flight returns nothing; once the first id is
    // finished, a new request can begin.
    void oneRequestAtATime()
    {
        PagedListState state;
        const std::optional<int> first = state.beginRequest();
        QVERIFY(first);
        QVERIFY(state.isRequestInFlight());
        QVERIFY(!state.beginRequest());
        QVERIFY(state.finishRequest(*first));
        QVERIFY(state.beginRequest());
    }

    // A failure is modelled as finishing without calling advance, so the page stays at 1 and more
    // can still be loaded.
    void aFailedAnswerKeepsThePosition()
    {
        PagedListState state;
        QVERIFY(state.finishRequest(*state.beginRequest()));
        QCOMPARE(state.page(), 1);
        QVERIFY(state.canLoadMore());
    }

    // After reset, the earlier id is stale: finishing it returns false and leaves the new request
    // in flight.
    void resetDropsTheAnswerOnItsWay()
    {
        PagedListState state;
        const std::optional<int> earlier = state.beginRequest();
        state.reset();
        const std::optional<int> current = state.beginRequest();
        QVERIFY(current);
        QVERIFY(!state.isCurrent(*earlier) && state.isCurrent(*current));
        QVERIFY(!state.finishRequest(*earlier));
        QVERIFY(state.isRequestInFlight());
        QVERIFY(state.finishRequest(*current));
    }

    // Once end() is called, no request can start until reset.
    void theBackEndEndsTheListUntilReset()
    {
        PagedListState state;
        QVERIFY(state.finishRequest(*state.beginRequest()));
        state.advance(20);
        state.end();
        QVERIFY(!state.canLoadMore());
        QVERIFY(!state.beginRequest());
        state.reset();
        QVERIFY(state.beginRequest());
    }

    void advancesAsTheBackEndCounts_data()
    {
        QTest::addColumn<Cursor>("cursor");
        QTest::addColumn<QList<int>>("counts");
        QTest::addColumn<QStringList>("tokens"); // the next token after each page; "" for none
        QTest::addColumn<qint64>("page");
        QTest::addColumn<qint64>("offset");
        QTest::addColumn<QString>("token");
        QTest::addColumn<bool>("canLoadMore");
        // Each advance adds a page starting from 1, so two answers of 10 reach page 3 and offset
        // 20.
        QTest::newRow("pages") << Cursor::Page << QList<int>{10, 10} << QStringList{"", ""} << 3LL << 20LL << ""
                               << true;
        // An empty answer ends page-based paging; the offset stays at 10, but the page still
        // counts up to 3.
        QTest::newRow("pages, empty last")
            << Cursor::Page << QList<int>{10, 0} << QStringList{"", ""} << 3LL << 10LL << "" << false;
        // Offset paging goes on after the short answer of 7, reaching 25+7 = 32.
        QTest::newRow("offsets") << Cursor::Offset << QList<int>{25, 7} << QStringList{"", ""} << 3LL << 32LL << ""
                                 << true;
        // The token kept is the one given with the last answer.
        QTest::newRow("tokens") << Cursor::Token << QList<int>{5, 5} << QStringList{"b", "c"} << 3LL << 10LL << "c"
                                << true;
        // With no next token, token paging ends.
        QTest::newRow("tokens, none next")
            << Cursor::Token << QList<int>{5, 5} << QStringList{"b", ""} << 3LL << 10LL << "" << false;
        // An empty page that still carries a next token does not end the list; the offset stays at
        // 5.
        QTest::newRow("tokens, empty page with a next")
            << Cursor::Token << QList<int>{5, 0} << QStringList{"b", "c"} << 3LL << 5LL << "c" << true;
    }
    void advancesAsTheBackEndCounts()
    {
        QFETCH(Cursor, cursor);
        QFETCH(QList<int>, counts);
        QFETCH(QStringList, tokens);
        PagedListState state(cursor);
        // Each answer follows the same order: begin, finish with the same id, then advance with
        // that answer's count and token, where "" means no token.
        for (qsizetype answer = 0; answer < counts.size(); ++answer) {
            QVERIFY(state.finishRequest(*state.beginRequest()));
            const QString next = tokens.at(answer);
            state.advance(counts.at(answer), next.isEmpty() ? std::nullopt : std::optional(next));
        }
        QTEST(state.page(), "page");
        QTEST(state.offset(), "offset");
        // An absent token is compared as "".
        QTEST(state.token().value_or(QString()), "token");
        QTEST(state.canLoadMore(), "canLoadMore");
        // Whether a request can begin always matches canLoadMore, and when it can, this call
        // starts a request that reset then discards.
        QTEST(state.beginRequest().has_value(), "canLoadMore");
        // Reset returns the state to page 1 with no token and loading allowed again.
        state.reset();
        QCOMPARE(state.page(), 1);
        QVERIFY(!state.token());
        QVERIFY(state.canLoadMore());
    }
};

APP_TEST_MAIN(PagedListStateTest)
#include "tst_pagedliststate.moc"
