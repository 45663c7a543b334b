/*
 * Presents connectionErrorAlert on a shown 320×480 screen and checks that AlertRecorder sees
 * exactly one alert. The test checks its title, message, alert style and single OK action.
 * Triggering OK must then leave the screen with nothing presented; QTRY_VERIFY polls, so the
 * dismissal may happen after the trigger returns.
 */
#include "AlertRecorder.h"
#include "TestEnvironment.h"
#include "listkit/alerts/ConnectionErrorAlert.h"

#include <QApplication>

using namespace platform;

class ConnectionErrorAlertTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void alertOffersOnlyOk()
    {
        AlertRecorder alerts;
        ViewController screen;
        screen.view()->resize(320, 480);
        screen.view()->show();
        screen.present(connectionErrorAlert(), true);
        QCOMPARE(alerts.count(), 1);
        AlertController *alert = alerts.last();
        QCOMPARE(alert->title(), QStringLiteral("Error"));
        QCOMPARE(alert->message(),
                 QStringLiteral(
                     "We weren't able to connect to the server. Make sure you have a working internet connection."));
        QCOMPARE(alert->preferredStyle(), AlertController::Style::Alert);
        QCOMPARE(alert->actionTitles(), QStringList{QStringLiteral("OK")});
        QVERIFY(alerts.trigger(QStringLiteral("OK")));
        QTRY_VERIFY(!screen.presentedViewController());
    }
};

APP_TEST_MAIN(ConnectionErrorAlertTest)
#include "tst_connectionerroralert.moc"
