/*
 * Tests that MapsApp hands a place to the system as a geo: address, recorded by
 * ExternalOpenerRecorder. The name is percent-encoded in parentheses after the coordinates. It
 * also checks that the same kind of address, given to ExternalOpener directly, is refused.
 */
#include "ExternalOpenerRecorder.h"
#include "TestEnvironment.h"
#include "platform/services/MapsApp.h"

using namespace Qt::StringLiterals;
using namespace platform;

class MapsAppTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void handsThePlaceOverAsAGeoAddress_data()
    {
        QTest::addColumn<double>("latitude");
        QTest::addColumn<double>("longitude");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("expected");
        // é becomes %C3%A9 from its UTF-8 bytes; space, & and the parentheses become %20, %26, %28
        // and %29.
        QTest::newRow("named") << 52.52 << 13.405 << u"Café & Bar (Mitte)"_s
                               << u"geo:52.52,13.405?q=52.52,13.405(Caf%C3%A9%20%26%20Bar%20%28Mitte%29)"_s;
        QTest::newRow("southern and western")
            << -33.8688 << -70.5 << u"x"_s << u"geo:-33.8688,-70.5?q=-33.8688,-70.5(x)"_s;
        // With no name, the query ends at the coordinates, with no parentheses.
        QTest::newRow("no name") << 1.0 << 2.0 << QString() << u"geo:1,2?q=1,2"_s;
    }
    void handsThePlaceOverAsAGeoAddress()
    {
        QFETCH(double, latitude);
        QFETCH(double, longitude);
        QFETCH(QString, name);
        QFETCH(QString, expected);
        ExternalOpenerRecorder opener;
        QVERIFY(MapsApp::canOpenMaps());
        QVERIFY(MapsApp::openMapItem({latitude, longitude}, name));
        QCOMPARE(opener.opened.size(), 1);
        // FullyEncoded makes the comparison see the percent escapes instead of decoded text.
        QCOMPARE(opener.opened.first().toString(QUrl::FullyEncoded), expected);
    }

    void geoTextFromOutsideStillCannotLeave()
    {
        ExternalOpenerRecorder opener;
        QVERIFY(!ExternalOpener::open(QUrl(u"geo:1,2?q=1,2(x)"_s)));
        QVERIFY(opener.opened.isEmpty());
    }
};

APP_TEST_MAIN(MapsAppTest)
#include "tst_mapsapp.moc"
