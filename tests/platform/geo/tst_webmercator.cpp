/*
 * Checks WebMercator's projection from coordinates to world points: known points at several zooms,
 * round trips back through coordinate(), and clamping of points beyond the world to the limit
 * latitude. The rows describe a world 256 units square at zoom 0 that doubles with each zoom
 * level, with y growing southward.
 */
#include "TestEnvironment.h"
#include "platform/geo/WebMercator.h"

using namespace Qt::StringLiterals;
using platform::Coordinate;
using platform::WebMercator;

class WebMercatorTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void projectsKnownPoints_data()
    {
        QTest::addColumn<double>("latitude");
        QTest::addColumn<double>("longitude");
        QTest::addColumn<double>("zoom");
        QTest::addColumn<QPointF>("expected");
        // At zoom 0 the world spans 0..256 on both axes, so the origin lands at its centre.
        QTest::newRow("origin at 0") << 0.0 << 0.0 << 0.0 << QPointF(128, 128);
        QTest::newRow("west edge at 0") << 0.0 << -180.0 << 0.0 << QPointF(0, 128);
        QTest::newRow("north-east corner at 0") << WebMercator::maxLatitude << 180.0 << 0.0 << QPointF(256, 0);
        // Zoom 1 doubles the scale, moving the origin to 256, 256.
        QTest::newRow("origin at 1") << 0.0 << 0.0 << 1.0 << QPointF(256, 256);
        QTest::newRow("sydney at 1") << -33.8688 << 151.2093 << 1.0 << QPointF(471.053227, 307.247233);
        QTest::newRow("london at 10") << 51.5 << -0.125 << 10.0 << QPointF(130980.977778, 87178.227350);
        // Latitudes beyond maxLatitude are clamped, so the poles land on the top and bottom edges.
        QTest::newRow("north pole clamped") << 90.0 << 0.0 << 0.0 << QPointF(128, 0);
        QTest::newRow("south pole clamped") << -90.0 << 0.0 << 0.0 << QPointF(128, 256);
    }
    void projectsKnownPoints()
    {
        QFETCH(double, latitude);
        QFETCH(double, longitude);
        QFETCH(double, zoom);
        QFETCH(QPointF, expected);
        const QPointF point = WebMercator::worldPoint({latitude, longitude}, zoom);
        // The expected values are given to six decimals, hence the 1e-4 tolerance.
        QVERIFY2(qAbs(point.x() - expected.x()) < 1e-4 && qAbs(point.y() - expected.y()) < 1e-4,
                 qPrintable(u"(%1, %2)"_s.arg(point.x(), 0, 'f', 6).arg(point.y(), 0, 'f', 6)));
    }

    void roundTrips_data()
    {
        QTest::addColumn<double>("latitude");
        QTest::addColumn<double>("longitude");
        QTest::addColumn<double>("zoom");
        QTest::newRow("origin") << 0.0 << 0.0 << 0.0;
        QTest::newRow("sydney fractional zoom") << -33.8688 << 151.2093 << 3.5;
        QTest::newRow("near the north limit") << 85.0 << -179.5 << 10.0;
        QTest::newRow("deep zoom") << 52.52 << 13.405 << 19.0;
    }
    void roundTrips()
    {
        QFETCH(double, latitude);
        QFETCH(double, longitude);
        QFETCH(double, zoom);
        const Coordinate back = WebMercator::coordinate(WebMercator::worldPoint({latitude, longitude}, zoom), zoom);
        // Projection and inverse must agree to 1e-9 degrees, including at fractional zoom and at
        // zoom 19.
        QVERIFY(qAbs(back.latitude - latitude) < 1e-9);
        QVERIFY(qAbs(back.longitude - longitude) < 1e-9);
    }

    void clampsPointsBeyondTheWorldToTheLimitLatitude()
    {
        // At zoom 0, y of -50 lies above the world's top edge and 300 lies below its bottom at
        // 256; both clamp to the limit latitude.
        QCOMPARE(WebMercator::coordinate(QPointF(0, -50), 0).latitude, WebMercator::maxLatitude);
        QCOMPARE(WebMercator::coordinate(QPointF(0, 300), 0).latitude, -WebMercator::maxLatitude);
    }
};

APP_TEST_MAIN(WebMercatorTest)
#include "tst_webmercator.moc"
