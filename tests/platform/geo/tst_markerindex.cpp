/*
 * Checks MarkerIndex, which answers which of a list of world points fall in a box, and at lower
 * zooms thins them out to one per cell. scattered makes repeatable random points, and inside is
 * the brute-force reference the area query must match. Results are indices into the point list, in
 * ascending order; the highest index counts as the topmost marker.
 */
#include "TestEnvironment.h"
#include "platform/geo/MarkerIndex.h"

#include <cmath>
#include <random>

using platform::MarkerIndex;
using platform::WorldBox;

namespace {

std::vector<QPointF> scattered(int count, const WorldBox &box)
{
    // A fixed seed gives the same points on every run.
    std::mt19937 random(5);
    std::uniform_real_distribution<double> x(box.left, box.right);
    std::uniform_real_distribution<double> y(box.top, box.bottom);
    std::vector<QPointF> points;
    for (int i = 0; i < count; ++i)
        points.emplace_back(x(random), y(random));
    return points;
}

bool inside(const WorldBox &box, const QPointF &point)
{
    // Borders count as inside; here top is the smaller y.
    return point.x() >= box.left && point.x() <= box.right && point.y() >= box.top && point.y() <= box.bottom;
}

} // namespace

class MarkerIndexTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void findsEveryMarkerInTheArea()
    {
        const WorldBox region{100, 100, 100.1, 100.1};
        const std::vector<QPointF> points = scattered(3000, region);
        const MarkerIndex index(points);
        const WorldBox area{100.02, 100.03, 100.05, 100.07};
        std::vector<quint32> expected;
        for (quint32 number = 0; number < points.size(); ++number) {
            if (inside(area, points[number]))
                expected.push_back(number);
        }
        // Ensures the comparison covers many points. At zoom 14 the result must match the
        // brute-force list exactly, with nothing thinned out.
        QVERIFY(expected.size() > 100);
        QCOMPARE(index.markersIn(area, 14, 1000), expected);
        QVERIFY(index.markersIn({0, 0, 1, 1}, 14, 1000).empty());
    }

    void thinsOutToTheTopmostOfEachCell()
    {
        const WorldBox region{100, 100, 100.1, 100.1};
        const std::vector<QPointF> points = scattered(20000, region);
        const MarkerIndex index(points);
        const auto thinned = [&](double zoom) { return index.markersIn(region, zoom, 500); };
        for (const double zoom : {11.0, 12.0, 13.0}) {
            const std::vector<quint32> shown = thinned(zoom);
            // One marker for each cell of at least 24 points that the area touches, at most.
            const double cells = std::ceil(0.1 * std::exp2(zoom) / 24) + 1;
            QVERIFY2(shown.size() <= size_t(cells * cells), qPrintable(QString::number(zoom)));
            QVERIFY(std::is_sorted(shown.begin(), shown.end()));
            // The topmost marker of all is the topmost of its cell.
            QCOMPARE(shown.back(), quint32(points.size() - 1));
        }
        // Zooming in splits cells: every marker shown stays shown, the topmost of its part.
        const std::vector<quint32> coarse = thinned(11);
        const std::vector<quint32> fine = thinned(12);
        // The finer zoom shows more markers, and it keeps every one of the coarser result.
        QVERIFY(fine.size() > coarse.size());
        QVERIFY(std::includes(fine.begin(), fine.end(), coarse.begin(), coarse.end()));
    }
};

APP_TEST_MAIN(MarkerIndexTest)
#include "tst_markerindex.moc"
