/*
 * Tests SizingHelper, which measures a cell for an index path at a given width with one prototype
 * cell kept per identifier, and caches each size by index path. The configure callback fills the
 * prototype and runs only when a size is not cached. The owner clears sizingCache to force
 * measurement again. An identifier with no prototype gives zero height, runs no callback and
 * writes a log line.
 */
#include "LogCapture.h"
#include "TestEnvironment.h"
#include "listkit/cells/PostCellCompact.h"
#include "listkit/cells/PostCellText.h"
#include "listkit/list/SizingHelper.h"

#include <QApplication>

using platform::CollectionViewCell;
using platform::IndexPath;

class SizingHelperTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void measuresEachIndexPathOnce_data()
    {
        QTest::addColumn<QString>("identifier");
        QTest::newRow("text") << PostCellText::identifier;
        QTest::newRow("compact") << PostCellCompact::identifier;
    }
    void measuresEachIndexPathOnce()
    {
        QFETCH(QString, identifier);
        SizingHelper helper;
        QString title = QStringLiteral("A short title");
        int configured = 0;
        CollectionViewCell *prototype = nullptr;
        // The callback counts its calls, remembers which cell it received, and sets a post whose
        // title is captured by reference. A later title change therefore only shows if the cell is
        // configured again.
        auto configure = [&](CollectionViewCell *cell, const IndexPath &) {
            ++configured;
            prototype = cell;
            auto post = std::make_shared<WPPost>();
            post->title = title;
            post->date = QStringLiteral("today");
            static_cast<PostCell *>(cell)->setPost(post);
        };
        // The returned width is the requested width, and the height comes from the configured
        // content.
        const QSize first = helper.cellSize({0, 0}, identifier, 320, configure);
        QCOMPARE(first.width(), 320);
        QVERIFY(first.height() > 20);

        title = QStringLiteral("A much longer title that wraps over several lines of the cell ").repeated(4);
        // The same index path returns the cached size even though the title is now much longer,
        // and the callback is not run again.
        QCOMPARE(helper.cellSize({0, 0}, identifier, 320, configure), first);
        QCOMPARE(configured, 1);

        // A new index path is measured with the long title, so it comes out taller.
        const QSize other = helper.cellSize({0, 1}, identifier, 320, configure);
        QVERIFY(other.height() > first.height());
        CollectionViewCell *firstPrototype = prototype;

        // The owner empties the cache on a size change or new items: measured anew.
        helper.sizingCache.clear();
        // At 200 pixels the long title wraps over more lines than at 320, so the cell is taller.
        // The callback has now run three times: (0,0), (0,1), then (0,1) again.
        const QSize narrow = helper.cellSize({0, 1}, identifier, 200, configure);
        QCOMPARE(narrow.width(), 200);
        QVERIFY(narrow.height() > other.height());
        QCOMPARE(configured, 3);
        QCOMPARE(prototype, firstPrototype); // the prototype is kept
    }

    void unknownIdentifierIsLogged()
    {
        LogCapture log;
        SizingHelper helper;
        bool configured = false;
        const QSize size = helper.cellSize({0, 0}, QStringLiteral("SocialCell"), 300,
                                           [&](CollectionViewCell *, const IndexPath &) { configured = true; });
        // The width is kept, but the height is 0, and the callback never runs.
        QCOMPARE(size, QSize(300, 0));
        QVERIFY(!configured);
        QVERIFY(log.contains(QStringLiteral("No sizing prototype for cell SocialCell")));
    }
};

APP_TEST_MAIN(SizingHelperTest)
#include "tst_sizinghelper.moc"
