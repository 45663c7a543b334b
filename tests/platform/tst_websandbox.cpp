/*
 * Checks when the web engine's sandbox must be turned off. A data table holds every pairing of
 * root or not with the variable set or not, and only root without the variable turns it off. A
 * second test calls prepare twice from an unset variable: as root the first call sets
 * QTWEBENGINE_DISABLE_SANDBOX and logs one line, and the second call logs nothing. The variable is
 * saved first and put back after the checks.
 */
#include "LogCapture.h"
#include "TestEnvironment.h"
#include "platform/web/WebEngineSandbox.h"

#include <QApplication>
#include <unistd.h>

using platform::WebEngineSandbox;

class WebSandboxTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void turnsOffOnlyAsRootWithoutTheVariable_data()
    {
        QTest::addColumn<bool>("root");
        QTest::addColumn<bool>("variableSet");
        QTest::addColumn<bool>("turnOff");
        QTest::newRow("root, variable unset") << true << false << true;
        QTest::newRow("root, variable set") << true << true << false;
        QTest::newRow("other user, variable unset") << false << false << false;
        QTest::newRow("other user, variable set") << false << true << false;
    }

    void turnsOffOnlyAsRootWithoutTheVariable()
    {
        QFETCH(bool, root);
        QFETCH(bool, variableSet);
        QFETCH(bool, turnOff);
        QCOMPARE(WebEngineSandbox::mustTurnOff(root, variableSet), turnOff);
    }

    void prepareSetsTheVariableAndSaysWhy()
    {
        const bool wasSet = qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX");
        const QByteArray before = qgetenv("QTWEBENGINE_DISABLE_SANDBOX");
        qunsetenv("QTWEBENGINE_DISABLE_SANDBOX");
        // The expected outcome follows the effective user running the tests. As any other user,
        // prepare must leave the variable unset and log nothing.
        const bool root = geteuid() == 0;
        LogCapture log;
        WebEngineSandbox::prepare();
        QCOMPARE(qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX"), root);
        QCOMPARE(log.lines().size(), root ? 1 : 0);

        log.clear();
        WebEngineSandbox::prepare(); // set now (or not root): nothing more to say
        QVERIFY(log.lines().isEmpty());
        if (wasSet)
            qputenv("QTWEBENGINE_DISABLE_SANDBOX", before);
        else
            qunsetenv("QTWEBENGINE_DISABLE_SANDBOX");
    }
};

APP_TEST_MAIN(WebSandboxTest)
#include "tst_websandbox.moc"
