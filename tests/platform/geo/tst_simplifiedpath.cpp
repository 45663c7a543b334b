/*
 * Tests SimplifiedPath against a seeded random track projected to zoom-0 world points. At every
 * level the drawn line must keep both ends, must not shrink as the level rises, and must keep each
 * left-out fix within a cell diagonal of its drawn segment. Runs clipped to an area must include
 * every level segment whose fixes reach that area, and degenerate inputs and zoom-to-level
 * rounding are checked too. The helpers map drawn points back to indexes in the projected track,
 * so the checks rely on SimplifiedPath returning exact copies of those world points.
 */
#include "TestEnvironment.h"
#include "platform/geo/SimplifiedPath.h"
#include "platform/geo/WebMercator.h"

#include <QLineF>
#include <cmath>
#include <random>

using namespace Qt::StringLiterals;
using platform::Coordinate;
using platform::SimplifiedPath;
using platform::WorldBox;

namespace {

// A wandering track of count fixes some 16 m apart.
QList<Coordinate> track(int count)
{
    QList<Coordinate> path;
    // The fixed seed of 3 makes the track the same on every run, so the counts asserted below are
    // repeatable.
    std::mt19937 random(3);
    std::normal_distribution<double> turn(0, 0.3);
    double heading = 0;
    Coordinate at{7, 3};
    for (int i = 0; i < count; ++i) {
        heading += turn(random);
        // The sine feeds latitude and the cosine feeds longitude, so a heading of 0 steps due
        // east.
        at = {at.latitude + std::sin(heading) * 0.00015, at.longitude + std::cos(heading) * 0.00015};
        path.append(at);
    }
    return path;
}

QList<QPointF> worldPoints(const QList<Coordinate> &path)
{
    QList<QPointF> points;
    for (const Coordinate &coordinate : path)
        points.append(platform::WebMercator::worldPoint(coordinate, 0));
    return points;
}

// Where each drawn point lies in the path (the drawn points are some of its points, in order).
QList<qsizetype> indexesIn(const QList<QPointF> &path, const QPolygonF &drawn)
{
    QList<qsizetype> indexes;
    qsizetype at = 0;
    for (const QPointF &point : drawn) {
        // The search resumes after the previous match, so repeated points map to successive
        // indexes. A point that is not found gives path.size(), and the tests check for that.
        while (at < path.size() && path[at] != point)
            ++at;
        indexes.append(at);
    }
    return indexes;
}

double distanceToSegment(const QPointF &point, const QPointF &from, const QPointF &to)
{
    const QPointF along = to - from;
    const double lengthSquared = QPointF::dotProduct(along, along);
    // t is the projection onto the segment, clamped to 0..1, so points beyond either end measure
    // to the nearer endpoint. A zero-length segment falls back to from.
    const double t = lengthSquared > 0 ? std::clamp(QPointF::dotProduct(point - from, along) / lengthSquared, 0.0, 1.0)
                                       : 0.0;
    return QLineF(point, from + t * along).length();
}

bool inside(const WorldBox &box, const QPointF &point)
{
    // The point is passed as a zero-area box, so intersection amounts to the box containing it.
    return box.intersects({point.x(), point.y(), point.x(), point.y()});
}

} // namespace

class SimplifiedPathTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void keepsTheEndsAndStraysLessThanACell()
    {
        const QList<Coordinate> path = track(3000);
        const QList<QPointF> points = worldPoints(path);
        const SimplifiedPath simplified(path);
        qsizetype coarser = 0;
        for (int level = 0; level <= 19; ++level) {
            const QPolygonF drawn = simplified.pointsAt(level);
            QCOMPARE(drawn.first(), points.first());
            QCOMPARE(drawn.last(), points.last());
            // A finer level never draws fewer points than the level before it.
            QVERIFY2(drawn.size() >= coarser, qPrintable(u"level %1"_s.arg(level)));
            coarser = drawn.size();
            // Each left-out point lies in the cell of the drawn point before it.
            const QList<qsizetype> indexes = indexesIn(points, drawn);
            // An index equal to path.size() would mean a drawn point is missing from the track or
            // out of order.
            QVERIFY(!indexes.contains(points.size()));
            // At level L a cell is 1/2^L zoom-0 world units wide, so its diagonal is sqrt(2)/2^L.
            // For example, level 8 gives about 0.0055.
            const double cellDiagonal = std::sqrt(2.0) / std::exp2(level);
            for (qsizetype d = 1; d < indexes.size(); ++d) {
                // Only the fixes strictly between two consecutive drawn points were left out.
                for (qsizetype i = indexes[d - 1] + 1; i < indexes[d]; ++i)
                    QVERIFY(distanceToSegment(points[i], drawn[d - 1], drawn[d]) <= cellDiagonal);
            }
        }
        QCOMPARE(simplified.pointsAt(0).size(), 2);            // the whole track is within one point at zoom 0
        QCOMPARE(simplified.pointsAt(19).size(), path.size()); // and every fix is apart at the finest
    }

    void runsReachAcrossTheArea_data()
    {
        QTest::addColumn<int>("level");
        QTest::newRow("coarse") << 10;
        QTest::newRow("middle") << 14;
        QTest::newRow("fine") << 19;
    }
    void runsReachAcrossTheArea()
    {
        QFETCH(int, level);
        // The longer track gives the central box, a fifth of the bounds on each side, many
        // segments to cut.
        const QList<Coordinate> path = track(20000);
        const QList<QPointF> points = worldPoints(path);
        const SimplifiedPath simplified(path);
        const WorldBox all = simplified.bounds();
        const double width = all.right - all.left;
        const double height = all.bottom - all.top;
        const WorldBox area{all.left + width * 0.4, all.top + height * 0.4, all.left + width * 0.6,
                            all.top + height * 0.6};

        QList<QPolygonF> runs;
        simplified.forEachRun(area, level, [&runs](const QPolygonF &run) { runs.append(run); });
        QVERIFY(!runs.isEmpty());
        // Segments are stored as pairs of track indexes, so they match the full level line however
        // the runs split it.
        QSet<std::pair<qsizetype, qsizetype>> drawnSegments;
        for (const QPolygonF &run : runs) {
            const QList<qsizetype> indexes = indexesIn(points, run);
            for (qsizetype d = 1; d < indexes.size(); ++d)
                drawnSegments.insert({indexes[d - 1], indexes[d]});
        }
        // Every segment of the level's line along which the track enters the area is drawn.
        const QList<qsizetype> line = indexesIn(points, simplified.pointsAt(level));
        int reaching = 0;
        for (qsizetype d = 1; d < line.size(); ++d) {
            bool reaches = false;
            // Both endpoints are included, so a segment reaches the area if any fix it stands for,
            // drawn or left out, lies inside.
            for (qsizetype i = line[d - 1]; i <= line[d] && !reaches; ++i)
                reaches = inside(area, points[i]);
            if (!reaches)
                continue;
            ++reaching;
            QVERIFY2(drawnSegments.contains({line[d - 1], line[d]}), qPrintable(u"segment %1"_s.arg(d)));
        }
        // Prevents a vacuous pass in which no segment reaches the area.
        QVERIFY(reaching > 0);
    }

    void keepsDegeneratePaths()
    {
        QCOMPARE(SimplifiedPath({{1, 2}}).pointsAt(10).size(), 1);
        // Identical fixes still come out as the two ends, even at the finest level.
        QCOMPARE(SimplifiedPath({{1, 2}, {1, 2}, {1, 2}}).pointsAt(19).size(), 2);
        QVERIFY(SimplifiedPath({}).pointsAt(5).isEmpty());
    }

    void levelsFollowTheZoom_data()
    {
        QTest::addColumn<double>("zoom");
        QTest::addColumn<int>("level");
        // levelFor rounds to the nearest level and clamps to 0..19, as the rows show: -1 gives 0,
        // 12.4 gives 12, 12.6 gives 13 and 25 gives 19.
        QTest::newRow("below zero") << -1.0 << 0;
        QTest::newRow("fraction down") << 12.4 << 12;
        QTest::newRow("fraction up") << 12.6 << 13;
        QTest::newRow("beyond the finest") << 25.0 << 19;
    }
    void levelsFollowTheZoom()
    {
        QFETCH(double, zoom);
        QFETCH(int, level);
        QCOMPARE(SimplifiedPath::levelFor(zoom), level);
    }
};

APP_TEST_MAIN(SimplifiedPathTest)
#include "tst_simplifiedpath.moc"
