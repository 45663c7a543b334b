/*
 * Tests SearchBar. Return and Escape typed in its field emit searchButtonClicked and
 * cancelButtonClicked and leave the text as it is. The bar's own cancel button appears only when
 * asked for and emits when clicked. First responder state follows keyboard focus of the field, and
 * alpha is kept within 0 to 1 while staying writable through the property system.
 */
#include "TestEnvironment.h"
#include "platform/ui/SearchBar.h"

#include <QLineEdit>
#include <QSignalSpy>
#include <QToolButton>

using namespace platform;

class SearchBarTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void keysAndCancelButtonReachTheOwner_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("searches");
        QTest::addColumn<int>("cancels");
        QTest::newRow("search key") << int(Qt::Key_Return) << 1 << 0;
        QTest::newRow("escape") << int(Qt::Key_Escape) << 0 << 1;
    }

    void keysAndCancelButtonReachTheOwner()
    {
        QFETCH(int, key);
        QFETCH(int, searches);
        QFETCH(int, cancels);
        SearchBar bar;
        QSignalSpy searched(&bar, &SearchBar::searchButtonClicked);
        QSignalSpy cancelled(&bar, &SearchBar::cancelButtonClicked);
        // The text contains spaces and an ampersand and is typed one key at a time.
        QTest::keyClicks(bar.textField(), QStringLiteral("qt & co"));
        QTest::keyClick(bar.textField(), Qt::Key(key));
        QCOMPARE(searched.count(), searches);
        QCOMPARE(cancelled.count(), cancels);
        // Neither key clears the text.
        QCOMPARE(bar.text(), QStringLiteral("qt & co"));
    }

    void ownCancelButtonShowsOnlyWhenAsked()
    {
        SearchBar bar;
        bar.setPlaceholder(QStringLiteral("Search"));
        QCOMPARE(bar.textField()->placeholderText(), QStringLiteral("Search"));
        QVERIFY(!bar.showsCancelButton());
        bar.setShowsCancelButton(true);
        bar.show();
        // The bar's first QToolButton child is taken to be its cancel button.
        auto *cancel = bar.findChild<QToolButton *>();
        QVERIFY(cancel && cancel->isVisible());
        QSignalSpy cancelled(&bar, &SearchBar::cancelButtonClicked);
        QTest::mouseClick(cancel, Qt::LeftButton);
        QCOMPARE(cancelled.count(), 1);
    }

    void firstResponderFollowsTheField()
    {
        QWidget window;
        auto *bar = new SearchBar(&window);
        window.show();
        window.activateWindow();
        // The window must be active before the field can take keyboard focus.
        QVERIFY(QTest::qWaitForWindowActive(&window, TestWait::limitMs));
        bar->becomeFirstResponder();
        // Focus arrives through the event loop, so this waits for it.
        QTRY_VERIFY(bar->isFirstResponder());
        bar->resignFirstResponder();
        QVERIFY(!bar->isFirstResponder());
    }

    void alphaIsBoundedAndAnimatable()
    {
        SearchBar bar;
        QCOMPARE(bar.alpha(), 1.0);
        // setProperty returning true shows that alpha is a declared, writable property, which
        // property animations need.
        QVERIFY(bar.setProperty("alpha", 0.0));
        QCOMPARE(bar.alpha(), 0.0);
        // 3.0 is clamped to 1.0.
        bar.setAlpha(3.0);
        QCOMPARE(bar.alpha(), 1.0);
    }
};

APP_TEST_MAIN(SearchBarTest)
#include "tst_searchbar.moc"
