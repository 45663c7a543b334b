/*
 * Tests the privacy screen: agreeing stores the answer only after the screen's view has been
 * hidden, any stored value under the agreement key counts as agreement, the policy button hands on
 * only openable addresses and alerts otherwise, and the button is styled as a link. init clears
 * the agreement key before each test, so every test starts with a user who has not agreed.
 */
#include "AlertRecorder.h"
#include "ExternalOpenerRecorder.h"
#include "ScopedConfig.h"
#include "TestEnvironment.h"
#include "app/PrivacyController.h"
#include "platform/foundation/UserDefaults.h"

#include <QPushButton>

using platform::UserDefaults;

namespace {

// Notes whether the user already counted as agreed when the screen's view went away.
class HideWatcher : public QObject
{
public:
    // Empty until the watched view gets a Hide event. The test compares it with
    // std::optional(true), so a view that never hid fails instead of passing on a default false.
    std::optional<bool> showPrivacyWhenHidden;

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Sampled at the moment of hiding. A true result means the answer was not yet stored when
        // the view went away.
        if (event->type() == QEvent::Hide)
            showPrivacyWhenHidden = PrivacyController::shouldShowPrivacy();
        // Returns the base result, false, so the Hide event still reaches the view.
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

class PrivacyControllerTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs this before every test function.
    void init() { UserDefaults::remove(PrivacyController::hasAgreedKey); }

    void agreeStoresYesOnlyAfterTheScreenHasGone()
    {
        platform::ViewController host;
        host.view()->resize(320, 480);
        host.view()->show();
        auto *privacy = new PrivacyController;
        host.present(privacy, false);
        HideWatcher watcher;
        // Installed after presenting, so the value recorded comes from a Hide that follows this
        // point, which is the one the agree tap causes.
        privacy->view()->installEventFilter(&watcher);
        QVERIFY(PrivacyController::shouldShowPrivacy());

        QTest::mouseClick(privacy->agreeButton(), Qt::LeftButton);

        // True here shows the key was still unset when the view hid: storing follows the screen's
        // removal.
        QCOMPARE(watcher.showPrivacyWhenHidden, std::optional<bool>(true));
        QVERIFY(!host.presentedViewController());
        QCOMPARE(UserDefaults::string(PrivacyController::hasAgreedKey), QStringLiteral("Yes"));
        QVERIFY(!PrivacyController::shouldShowPrivacy());
    }

    void anyStoredValueCountsAsAgreement()
    {
        // Written straight through QSettings as an integer rather than the string Yes, so any
        // value under the key is enough to stop the screen showing.
        QSettings().setValue(PrivacyController::hasAgreedKey, 1);
        QVERIFY(!PrivacyController::shouldShowPrivacy());
        UserDefaults::remove(PrivacyController::hasAgreedKey);
        QVERIFY(PrivacyController::shouldShowPrivacy());
    }

    void privacyButtonOpensOnlyAnOpenableAddress_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("systemOpens");
        QTest::addColumn<int>("opened");
        QTest::addColumn<bool>("alerted");
        QTest::newRow("web page") << QStringLiteral("https://example.com/privacy") << true << 1 << false;
        QTest::newRow("no browser") << QStringLiteral("https://example.com/privacy") << false << 1 << true;
        // The last two rows are never handed on (opened 0) yet still alert. The no browser row is
        // handed on once and then alerts, because systemOpens is false.
        QTest::newRow("not an address") << QStringLiteral("::no address") << true << 0 << true;
        QTest::newRow("file") << QStringLiteral("file:///etc/passwd") << true << 0 << true;
    }

    void privacyButtonOpensOnlyAnOpenableAddress()
    {
        QFETCH(QString, address);
        QFETCH(bool, systemOpens);
        QFETCH(int, opened);
        QFETCH(bool, alerted);
        // Sets the policy address for this row before the controller is created.
        ScopedConfig config([&](Config::Settings &settings) { settings.privacyPolicyUrl = address; });
        AlertRecorder alerts;
        ExternalOpenerRecorder recorder;
        recorder.systemOpens = systemOpens;
        PrivacyController privacy;
        privacy.view()->resize(390, 844);
        privacy.view()->show();
        QTest::mouseClick(privacy.privacyButton(), Qt::LeftButton);
        QCOMPARE(recorder.opened.size(), opened);
        QCOMPARE(alerts.count(), alerted ? 1 : 0);
        if (alerted)
            QVERIFY(
                alerts.last()->message().startsWith(QStringLiteral("No app on this device could open this address.")));
        // Tapping the policy button never counts as agreement, whatever the outcome.
        QVERIFY(PrivacyController::shouldShowPrivacy());
    }

    void privacyButtonLooksLikeALink()
    {
        PrivacyController privacy;
        // Loads the view without showing it, which is enough to check the cursor and style sheet.
        privacy.loadViewIfNeeded();
        QPushButton *link = privacy.privacyButton();
        QCOMPARE(link->cursor().shape(), Qt::PointingHandCursor);
        QVERIFY(link->styleSheet().contains(QStringLiteral("text-decoration: underline")));
    }
};

APP_TEST_MAIN(PrivacyControllerTest)
#include "tst_privacycontroller.moc"
