/*
 * Tests that an InterstitialAd presented over a navigation stack closes on the back keys or its
 * close button. Closing tells its delegate exactly once and leaves the pushed screen under it in
 * place. Shown holds the window, the stack, the delegate and the ad together. show() must run
 * first: it sizes and shows the window, pushes a second screen, sets the delegate and then
 * presents the ad.
 */
#include "TestEnvironment.h"
#include "platform/services/FullScreenContentDelegate.h"
#include "platform/services/InterstitialAd.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"

#include <QApplication>
#include <QPushButton>

using namespace Qt::StringLiterals;
using platform::NavigationController;
using platform::ViewController;

namespace {

// Counts dismissals only; the other delegate calls are ignored.
class DismissalCount : public platform::FullScreenContentDelegate
{
public:
    void adDidFailToPresentFullScreenContent() override { }
    void adWillPresentFullScreenContent() override { }
    void adDidDismissFullScreenContent() override { ++dismissals; }
    int dismissals = 0;
};

} // namespace

class InterstitialAdTest : public QObject
{
    Q_OBJECT

    // A window showing a pushed screen, with the test ad over it.
    struct Shown
    {
        platform::Window window;
        NavigationController *navigation = new NavigationController(new ViewController);
        DismissalCount delegate;
        platform::InterstitialAd ad;
    };
    void show(Shown &shown)
    {
        shown.window.resize(390, 700);
        shown.window.setRootViewController(shown.navigation);
        shown.window.show();
        // A QVERIFY failing here returns only from show(), so each caller checks currentTestFailed
        // before going on.
        QVERIFY(QTest::qWaitForWindowActive(&shown.window, TestWait::limitMs));
        // The stack then holds two screens, which is what the test checks after closing to see
        // that only the ad left.
        shown.navigation->pushViewController(new ViewController, false);
        // The delegate is set before present, so any dismissal is counted.
        shown.ad.setFullScreenContentDelegate(&shown.delegate);
        shown.ad.present(shown.navigation);
        QVERIFY(shown.ad.isPresented());
    }

private Q_SLOTS:
    // The keys that leave every full-screen screen leave the ad, and only the ad: the screen under
    // it stays.
    void backKeysCloseTheAd_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("closes");
        QTest::newRow("escape") << int(Qt::Key_Escape) << int(Qt::NoModifier) << true;
        QTest::newRow("alt+left") << int(Qt::Key_Left) << int(Qt::AltModifier) << true;
        QTest::newRow("back key") << int(Qt::Key_Back) << int(Qt::NoModifier) << true;
        // Left without Alt must not close the ad, so only the back chord counts and not the arrow
        // key itself.
        QTest::newRow("left alone") << int(Qt::Key_Left) << int(Qt::NoModifier) << false;
    }
    void backKeysCloseTheAd()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(bool, closes);
        Shown shown;
        show(shown);
        if (QTest::currentTestFailed())
            return;
        // The key goes to the window handle, so it reaches the ad through the window's own focus
        // as a user's key press would.
        QTest::keyClick(shown.window.windowHandle(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(shown.ad.isPresented(), !closes);
        QCOMPARE(shown.delegate.dismissals, closes ? 1 : 0);
        QCOMPARE(shown.navigation->viewControllers().size(), 2);
    }

    void closeButtonClosesTheAd()
    {
        Shown shown;
        show(shown);
        if (QTest::currentTestFailed())
            return;
        auto *overlay = shown.window.findChild<QWidget *>(u"interstitialAd"_s);
        QVERIFY(overlay);
        // The ad's close button is taken to be the overlay's first QPushButton.
        QTest::mouseClick(overlay->findChild<QPushButton *>(), Qt::LeftButton);
        QVERIFY(!shown.ad.isPresented());
        QCOMPARE(shown.delegate.dismissals, 1);
        // The presented state and the delegate change during the click, but the overlay widget is
        // gone only later, so that part is waited for.
        QTRY_VERIFY(!shown.window.findChild<QWidget *>(u"interstitialAd"_s));
    }
};

APP_TEST_MAIN(InterstitialAdTest)
#include "tst_interstitialad.moc"
