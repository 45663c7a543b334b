/*
 * Drives the feedback screens through their public calls and simulated input: a snackbar, an
 * activity sheet with its copy, browser and custom actions, alerts that answer the keyboard, and a
 * paging gallery. Most tests present onto the shared screen member, which initTestCase shows once,
 * so each test must leave nothing presented there, because later tests check that
 * presentedViewController() is empty. Tests that send keys through a real window build a
 * two-screen navigation stack with showStackOfTwo, so a key that wrongly went back would leave
 * fewer than two screens. Pictures and addresses come from the fixture server, and
 * ExternalOpenerRecorder records what the sheet asks the system to open.
 */
#include "ExternalOpenerRecorder.h"
#include "FixtureServer.h"
#include "GestureDriver.h"
#include "PngBytes.h"
#include "TestEnvironment.h"
#include "platform/ui/ActivitySheet.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/Gallery.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Snackbar.h"
#include "platform/ui/Window.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QPushButton>

using namespace platform;
using namespace Qt::StringLiterals;

namespace {

// Activity whose answers the tests set and read: accepts decides whether canPerform offers it,
// prepared keeps the items it was last given, and performed counts its runs, so a test can tell
// which activity a button ran and with what.
class RecordingActivity : public Activity
{
    Q_OBJECT

public:
    bool accepts = true;
    QStringList prepared;
    int performed = 0;
    QString activityTitle() const override { return QStringLiteral("Record"); }
    bool canPerform(const QStringList &) const override { return accepts; }
    void prepare(const QStringList &items) override { prepared = items; }
    void perform() override { ++performed; }
};

// Searches every descendant button of root, not just direct children, and returns the first whose
// text equals title exactly. It returns nullptr when none matches, and tests use that to check
// that a button is absent.
QPushButton *buttonTitled(QWidget *root, const QString &title)
{
    for (QPushButton *button : root->findChildren<QPushButton *>()) {
        if (button->text() == title)
            return button;
    }
    return nullptr;
}

// Clicks the button with that title; false when there is none.
bool clickButton(QWidget *root, const QString &title)
{
    QPushButton *button = buttonTitled(root, title);
    if (button)
        QTest::mouseClick(button, Qt::LeftButton);
    return button;
}

// Shows a stack of two screens in window, so that a key that goes back one screen would pop one.
NavigationController *showStackOfTwo(Window &window)
{
    // The stack starts with two controllers; tests later check that its size is still 2 to show
    // that no key popped the top one.
    auto *stack = new NavigationController(new ViewController);
    stack->pushViewController(new ViewController, false);
    window.setRootViewController(stack);
    window.resize(390, 700);
    window.show();
    return stack;
}

} // namespace

class FeedbackTest : public QObject
{
    Q_OBJECT

    FixtureServer server;
    // Shared screen for tests that present onto it without a window of their own. It stays shown
    // for the whole run, so each test dismisses what it presents.
    ViewController screen;

private Q_SLOTS:
    void initTestCase()
    {
        screen.view()->resize(390, 700);
        screen.view()->show();
    }

    void snackbarShowsItsTextAndButtonThenGoes()
    {
        int pressed = 0;
        // The markup in the text lets the checks below confirm that the label shows it literally:
        // its text keeps the tags and its format is PlainText.
        Snackbar::show(&screen, {QStringLiteral("<b>Saved</b>"), QStringLiteral("Undo"), [&] { ++pressed; }, 50});
        auto *snackbar = screen.view()->findChild<Snackbar *>();
        QVERIFY(snackbar);
        QCOMPARE(snackbar->findChild<QLabel *>()->text(), QStringLiteral("<b>Saved</b>"));
        QCOMPARE(snackbar->findChild<QLabel *>()->textFormat(), Qt::PlainText);
        // The snackbar must lie inside the screen's view, above its bottom edge.
        QVERIFY(snackbar->geometry().bottom() < screen.view()->height());
        // Clicking Undo must run the action exactly once. Afterwards the snackbar removes itself,
        // and QTRY_VERIFY waits for that rather than checking at once.
        QVERIFY(clickButton(snackbar, QStringLiteral("Undo")));
        QCOMPARE(pressed, 1);
        QTRY_VERIFY(!screen.view()->findChild<Snackbar *>());

        // With no button title and no action, no button is created, and the snackbar still goes
        // away by itself.
        Snackbar::show(&screen, {QStringLiteral("Plain"), {}, {}, 50});
        QVERIFY(screen.view()->findChild<Snackbar *>()->findChildren<QPushButton *>().isEmpty());
        QTRY_VERIFY(!screen.view()->findChild<Snackbar *>());
    }

    void sheetRunsTheChosenActivity()
    {
        auto *offered = new RecordingActivity;
        auto *refused = new RecordingActivity;
        refused->accepts = false;
        // Only activities whose canPerform returns true are offered, so activities() keeps offered
        // and drops refused.
        auto *sheet = new ActivitySheet({QStringLiteral("first"), QStringLiteral("second")}, {offered, refused});
        QCOMPARE(sheet->activities(), QList<Activity *>{offered});
        ActivitySheet::present(&screen, sheet);
        QCOMPARE(screen.presentedViewController(), sheet);
        // Neither item is a web address, so no browser button may appear.
        QVERIFY(!buttonTitled(sheet->view(), QStringLiteral("Open in Browser")));
        QVERIFY(clickButton(sheet->view(), QStringLiteral("Record")));
        // Pressing the activity's button hands it every item in order, runs it once and dismisses
        // the sheet.
        QCOMPARE(offered->prepared, (QStringList{QStringLiteral("first"), QStringLiteral("second")}));
        QCOMPARE(offered->performed, 1);
        QVERIFY(!screen.presentedViewController());
    }

    // The keys that go back one screen close the sheet, not the screen beneath it.
    void sheetClosesOnTheKeysThatGoBack_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::newRow("escape") << int(Qt::Key_Escape) << int(Qt::NoModifier);
        QTest::newRow("alt+left") << int(Qt::Key_Left) << int(Qt::AltModifier);
    }

    void sheetClosesOnTheKeysThatGoBack()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        Window window;
        NavigationController *stack = showStackOfTwo(window);
        // Key clicks go through the window, so it must be active first; TestWait::limitMs bounds
        // the wait.
        QVERIFY(QTest::qWaitForWindowActive(&window, TestWait::limitMs));
        auto *sheet = new ActivitySheet({u"shared"_s}, {});
        // The sheet is presented by the stack's top screen, which is the one that would be popped
        // if the key got past the sheet.
        ActivitySheet::present(stack->topViewController(), sheet);
        QVERIFY(sheet->view()->isVisible());

        QTest::keyClick(window.windowHandle(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        // The sheet is gone and the stack still has both screens, so only the sheet took the key.
        QVERIFY(!stack->topViewController()->presentedViewController());
        QCOMPARE(stack->viewControllers().size(), 2);
    }

    void sheetCopiesOrOpensAWebAddress()
    {
        ExternalOpenerRecorder opener;
        // The address carries a query so that the failure message below can show the query
        // dropped.
        const QString address = server.url(QStringLiteral("/page?a=1")).toString();
        auto *sheet = new ActivitySheet({address}, {});
        ActivitySheet::present(&screen, sheet);
        // Copy puts exactly the item text on the system clipboard.
        QVERIFY(clickButton(sheet->view(), QStringLiteral("Copy")));
        QCOMPARE(QApplication::clipboard()->text(), address);

        sheet = new ActivitySheet({address}, {});
        ActivitySheet::present(&screen, sheet);
        QVERIFY(clickButton(sheet->view(), QStringLiteral("Open in Browser")));
        // The recorder saw one request, for the address parsed as a URL, and the sheet closed.
        QCOMPARE(opener.opened, QList<QUrl>{QUrl(address)});
        QVERIFY(!screen.presentedViewController());

        // No browser: the screen that showed the sheet says so, without the address's query.
        opener.systemOpens = false;
        sheet = new ActivitySheet({address}, {});
        ActivitySheet::present(&screen, sheet);
        QVERIFY(clickButton(sheet->view(), QStringLiteral("Open in Browser")));
        // The failure is reported by an alert on the presenting screen. Worked example:
        // "/page?a=1" appears as the server's "/page" URL, after the fixed sentence and a blank
        // line.
        auto *alert = qobject_cast<AlertController *>(screen.presentedViewController());
        QVERIFY(alert);
        QCOMPARE(alert->message(), QStringLiteral("No app on this device could open this address.\n\n")
                                       + server.url(QStringLiteral("/page")).toString());
        // Dismissing the alert through its OK action leaves the shared screen with nothing
        // presented for later tests.
        QVERIFY(alert->triggerAction(QStringLiteral("OK")));
        QVERIFY(!screen.presentedViewController());
    }

    // An alert answers the keyboard as a dialog does: Return chooses its default action, Escape
    // its cancel action; an alert with one action takes both keys for it. Neither key reaches the
    // screens beneath. Keys come through the window.
    void alertAnswersReturnAndEscape_data()
    {
        using Style = AlertController::Action::Style;
        QTest::addColumn<QStringList>("titles");
        // Styles travel as ints and are cast back to Action::Style when the alert is built; titles
        // and styles pair up by index.
        QTest::addColumn<QList<int>>("styles");
        QTest::addColumn<bool>("textField");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("chosen"); // none: the alert stays
        const QStringList okCancel{u"OK"_s, u"Cancel"_s};
        const QList<int> defaultAndCancel{int(Style::Default), int(Style::Cancel)};
        QTest::newRow("return") << okCancel << defaultAndCancel << false << int(Qt::Key_Return) << u"OK"_s;
        QTest::newRow("keypad enter") << okCancel << defaultAndCancel << false << int(Qt::Key_Enter) << u"OK"_s;
        QTest::newRow("escape") << okCancel << defaultAndCancel << false << int(Qt::Key_Escape) << u"Cancel"_s;
        QTest::newRow("return in its text field")
            << okCancel << defaultAndCancel << true << int(Qt::Key_Return) << u"OK"_s;
        QTest::newRow("escape in its text field")
            << okCancel << defaultAndCancel << true << int(Qt::Key_Escape) << u"Cancel"_s;
        QTest::newRow("escape, one action")
            << QStringList{u"OK"_s} << QList<int>{int(Style::Default)} << false << int(Qt::Key_Escape) << u"OK"_s;
        // This row has two Default actions and no Cancel action, so Escape has nothing to choose:
        // the expected choice is empty and the alert must stay.
        QTest::newRow("escape, no cancel action") << okCancel << QList<int>{int(Style::Default), int(Style::Default)}
                                                  << false << int(Qt::Key_Escape) << QString();
    }
    void alertAnswersReturnAndEscape()
    {
        QFETCH(QStringList, titles);
        QFETCH(QList<int>, styles);
        QFETCH(bool, textField);
        QFETCH(int, key);
        QFETCH(QString, chosen);
        Window window;
        NavigationController *stack = showStackOfTwo(window);
        QVERIFY(QTest::qWaitForWindowActive(&window, TestWait::limitMs));

        QString choice;
        auto *alert = new AlertController(u"Title"_s, u"Message"_s);
        for (int i = 0; i < titles.size(); ++i) {
            // Each action stores its own title, copied into the lambda, so choice names whichever
            // action the key triggered.
            alert->addAction({titles.at(i), AlertController::Action::Style(styles.at(i)),
                              [&choice, title = titles.at(i)] { choice = title; }});
        }
        // In the text-field rows the alert also holds a field, and the keys must still reach the
        // alert's actions.
        if (textField)
            alert->addTextField(u"typed"_s);
        stack->topViewController()->present(alert, true);
        QTest::keyClick(window.windowHandle(), Qt::Key(key));
        QCOMPARE(choice, chosen);
        // An alert remains presented exactly when no action was chosen.
        QCOMPARE(bool(stack->topViewController()->presentedViewController()), chosen.isEmpty());
        QCOMPARE(stack->viewControllers().size(), 2);
    }

    void galleryPagesThroughItsPictures()
    {
        server.route(QStringLiteral("/red.png"), pngBytes(Qt::red), 200, "image/png");
        server.route(QStringLiteral("/blue.png"), pngBytes(Qt::blue), 200, "image/png");
        // Three pages: a red picture, an address the server has no route for, and a blue picture.
        auto *gallery = new Gallery({server.url(QStringLiteral("/red.png")), server.url(QStringLiteral("/missing.png")),
                                     server.url(QStringLiteral("/blue.png"))});
        Gallery::present(&screen, gallery);
        QTRY_VERIFY(!gallery->loadedImage(0).isNull());
        QCOMPARE(gallery->loadedImage(0).pixelColor(0, 0), QColor(Qt::red));
        QCOMPARE(gallery->view()->findChild<QLabel *>()->pixmap().isNull(), false);
        // While the first page shows, the picture two pages ahead has not yet been requested from
        // the server.
        QVERIFY(!server.targets().contains(QStringLiteral("/blue.png")));

        // The first Right moves to the failed page and the second to the blue one. A third Right
        // on the last page leaves the index at 2.
        QTest::keyClick(gallery->view(), Qt::Key_Right);
        QCOMPARE(gallery->currentIndex(), 1);
        QTest::keyClick(gallery->view(), Qt::Key_Right);
        QTRY_VERIFY(!gallery->loadedImage(2).isNull());
        QCOMPARE(gallery->loadedImage(2).pixelColor(0, 0), QColor(Qt::blue));
        QTest::keyClick(gallery->view(), Qt::Key_Right);
        QCOMPARE(gallery->currentIndex(), 2);
        // The unrouted address leaves its page with a null image.
        QVERIFY(gallery->loadedImage(1).isNull());

        QTest::keyClick(gallery->view(), Qt::Key_Escape);
        QVERIFY(!screen.presentedViewController());
    }

    // A swipe over the picture, an arrow tap and an arrow key each turn one page.
    void galleryTurnsOnePageAtATime()
    {
        QList<QUrl> pictures;
        // All six addresses are unrouted, so no picture loads and only paging is tested.
        for (int i = 0; i < 6; ++i)
            pictures.append(server.url(u"/missing-%1.png"_s.arg(i)));
        auto *gallery = new Gallery(pictures);
        Gallery::present(&screen, gallery);
        QWidget *view = gallery->view();
        QTRY_VERIFY(view->isVisible());
        const QPointF middle = QRectF(view->rect()).center();
        QVERIFY(qobject_cast<QLabel *>(view->childAt(middle.toPoint()))); // the picture takes the drag
        GestureDriver finger(view);
        // A 150-point drag to the left turns forward one page and a drag to the right turns back
        // one; each drag turns exactly one page.
        finger.slowDrag(middle, -150);
        QCOMPARE(gallery->currentIndex(), 1);
        finger.slowDrag(middle, -150);
        QCOMPARE(gallery->currentIndex(), 2);
        finger.slowDrag(middle, 150);
        QCOMPARE(gallery->currentIndex(), 1);
        // The arrow button is found by its title. One click and then one Right key each advance a
        // page, from 1 to 2 to 3.
        QPushButton *next = buttonTitled(view, u"\u203a"_s);
        QVERIFY(next);
        QTest::mouseClick(next, Qt::LeftButton);
        QCOMPARE(gallery->currentIndex(), 2);
        QTest::keyClick(view, Qt::Key_Right);
        QCOMPARE(gallery->currentIndex(), 3);
        QTest::keyClick(view, Qt::Key_Escape);
        QVERIFY(!screen.presentedViewController());
    }
};

APP_TEST_MAIN(FeedbackTest)
#include "tst_feedback.moc"
