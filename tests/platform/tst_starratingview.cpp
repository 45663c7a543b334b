/*
 * Tests StarRatingView. shownRating clamps ratings to 0–5 and shows NaN as 0. The drawn stars fill
 * from the left, with a fractional star filled only on its left part. Pixels are sampled from a
 * grab at positions worked out from the star size, with a gap of one sixth of a star between
 * stars.
 */
#include "TestEnvironment.h"
#include "platform/ui/StarRatingView.h"

#include <QImage>
#include <limits>

using namespace platform;

namespace {

// Two clearly different colours, so a sampled pixel can be told as filled or empty.
const QColor filled(Qt::blue);
const QColor empty(Qt::green);

// The colour through the middle of a star at fraction of its width (0: left edge, 1: right).
QColor colourAt(const QImage &drawn, int starSize, int star, double fraction)
{
    // For 60-pixel stars the gap is 10, which matches the 4 * 10 in the expected size hint.
    const int spacing = starSize / 6;
    // For example, star 3 at fraction 0.3 is x = 3 * 70 + 18 = 228.
    const int x = star * (starSize + spacing) + int(starSize * fraction);
    // Sampled halfway down the star.
    return drawn.pixelColor(x, starSize / 2);
}

} // namespace

class StarRatingViewTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void ratingsAreDrawnWithinNoneToFive_data()
    {
        QTest::addColumn<double>("rating");
        QTest::addColumn<double>("shown");
        QTest::newRow("in range") << 3.5 << 3.5;
        QTest::newRow("below") << -1.0 << 0.0;
        QTest::newRow("above") << 7.0 << 5.0;
        // NaN is shown as no stars at all.
        QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << 0.0;
    }
    void ratingsAreDrawnWithinNoneToFive()
    {
        QFETCH(double, rating);
        QFETCH(double, shown);
        StarRatingView view;
        view.setRating(rating);
        QCOMPARE(view.shownRating(), shown);
    }

    // 3.5 stars: three full, the fourth filled on its left half only, the fifth empty.
    void starsFillFromTheLeft_data()
    {
        QTest::addColumn<int>("star");
        QTest::addColumn<double>("fraction");
        QTest::addColumn<QColor>("colour");
        QTest::newRow("first") << 0 << 0.5 << filled;
        QTest::newRow("third") << 2 << 0.5 << filled;
        // The fourth star is half filled: 0.3 of its width falls in the filled half and 0.7 in the
        // empty half.
        QTest::newRow("fourth, left") << 3 << 0.3 << filled;
        QTest::newRow("fourth, right") << 3 << 0.7 << empty;
        QTest::newRow("fifth") << 4 << 0.5 << empty;
    }
    void starsFillFromTheLeft()
    {
        QFETCH(int, star);
        QFETCH(double, fraction);
        QFETCH(QColor, colour);
        StarRatingView view;
        view.setStarSize(60);
        view.setColors(filled, empty);
        view.setRating(3.5);
        view.resize(view.sizeHint());
        // Five 60-pixel stars and four 10-pixel gaps make 340 by 60.
        QCOMPARE(view.sizeHint(), QSize(5 * 60 + 4 * 10, 60));
        const QImage drawn = view.grab().toImage();
        QCOMPARE(colourAt(drawn, 60, star, fraction), colour);
    }
};

APP_TEST_MAIN(StarRatingViewTest)
#include "tst_starratingview.moc"
