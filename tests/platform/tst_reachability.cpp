#include "TestEnvironment.h"
#include "platform/network/Reachability.h"

#include <QApplication>

using namespace platform;

class ReachabilityTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void overrideDecidesUntilCleared()
    {
        Reachability::setOverride(false);
        QVERIFY(!Reachability::connected());
        Reachability::setOverride(true);
        QVERIFY(Reachability::connected());
        Reachability::setOverride(std::nullopt);
        // The machine's own answer: a test host without network information counts as connected.
        Reachability::connected();
    }
};

APP_TEST_MAIN(ReachabilityTest)
#include "tst_reachability.moc"
