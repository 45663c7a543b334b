/*
 * Checks the no-connection panel alone: its label holds non-empty plain text, never parsed as rich
 * text, and its button reads Retry.
 */
#include "TestEnvironment.h"
#include "articles/web/NoConnectionView.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>

class NoConnectionViewTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void noConnectionPanelOffersRetry()
    {
        NoConnectionView panel;
        QCOMPARE(panel.label()->textFormat(), Qt::PlainText);
        QVERIFY(!panel.label()->text().isEmpty());
        QCOMPARE(panel.retryButton()->text(), QStringLiteral("Retry"));
    }
};

APP_TEST_MAIN(NoConnectionViewTest)
#include "tst_noconnectionview.moc"
