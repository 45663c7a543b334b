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
    std::optional<bool> showPrivacyWhenHidden;

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Hide)
            showPrivacyWhenHidden = PrivacyController::shouldShowPrivacy();
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

class PrivacyControllerTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { UserDefaults::remove(PrivacyController::hasAgreedKey); }

    void agreeStoresYesOnlyAfterTheScreenHasGone()
    {
        platform::ViewController host;
        host.view()->resize(320, 480);
        host.view()->show();
        auto *privacy = new PrivacyController;
        host.present(privacy, false);
        HideWatcher watcher;
        privacy->view()->installEventFilter(&watcher);
        QVERIFY(PrivacyController::shouldShowPrivacy());

        QTest::mouseClick(privacy->agreeButton(), Qt::LeftButton);

        QCOMPARE(watcher.showPrivacyWhenHidden, std::optional<bool>(true));
        QVERIFY(!host.presentedViewController());
        QCOMPARE(UserDefaults::string(PrivacyController::hasAgreedKey), QStringLiteral("Yes"));
        QVERIFY(!PrivacyController::shouldShowPrivacy());
    }

    void anyStoredValueCountsAsAgreement()
    {
        QSettings().setValue(PrivacyController::hasAgreedKey, 1);
        QVERIFY(!PrivacyController::shouldShowPrivacy());
        UserDefaults::remove(PrivacyController::hasAgreedKey);
        QVERIFY(PrivacyController::shouldShowPrivacy());
    }

    void privacyButtonOpensOnlyAnOpenableAddress_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<int>("opened");
        QTest::newRow("web page") << QStringLiteral("https://example.com/privacy") << 1;
        QTest::newRow("not an address") << QStringLiteral("::no address") << 0;
        QTest::newRow("file") << QStringLiteral("file:///etc/passwd") << 0;
    }

    void privacyButtonOpensOnlyAnOpenableAddress()
    {
        QFETCH(QString, address);
        QFETCH(int, opened);
        ScopedConfig config([&](Config::Settings &settings) { settings.privacyPolicyUrl = address; });
        ExternalOpenerRecorder recorder;
        PrivacyController privacy;
        privacy.loadViewIfNeeded();
        QTest::mouseClick(privacy.privacyButton(), Qt::LeftButton);
        QCOMPARE(recorder.opened.size(), opened);
        QVERIFY(PrivacyController::shouldShowPrivacy());
    }
};

APP_TEST_MAIN(PrivacyControllerTest)
#include "tst_privacycontroller.moc"
