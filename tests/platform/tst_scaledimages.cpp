/*
 * Checks ImageView's scaled pictures. The first paint shows a rough scaling while a smooth one is
 * made off the main thread, and a later view of the same size reuses the finished smooth picture
 * at once. A one-pixel red and blue checkerboard tells the two apart by colour. A second test
 * paints a half-red, half-blue picture under each content mode and with a corner radius, then
 * samples single pixels of the rendered view.
 */
#include "TestEnvironment.h"
#include "WaitUntilQuiet.h"
#include "platform/ui/ImageView.h"

#include <QPainter>
#include <memory>

using namespace platform;

namespace {

// Red and blue in one-pixel squares: scaled down smoothly it turns purple, roughly it stays red or blue.
QImage checkerboard()
{
    // 200 pixels shown in 50 is a four-to-one reduction, so smooth averaging mixes both colours in
    // every output pixel.
    QImage image(200, 200, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            image.setPixelColor(x, y, (x + y) % 2 ? Qt::blue : Qt::red);
    }
    return image;
}

std::unique_ptr<ImageView> shownView(const QImage &image, int side)
{
    auto view = std::make_unique<ImageView>();
    view->resize(side, side);
    view->setImage(image);
    view->show();
    // The caller owns the view, so it stays shown until the test drops it.
    return view;
}

bool smoothAt(ImageView &view, const QPoint &point)
{
    const QColor colour = view.grab().toImage().pixelColor(point);
    // Above 60 in both red and blue means mixed; a rough sample picks one source pixel, leaving
    // the other channel near zero.
    return colour.red() > 60 && colour.blue() > 60;
}

} // namespace

class ScaledImagesTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void viewsOfOneSizeShareOnePicture()
    {
        const QImage image = checkerboard();
        const auto first = shownView(image, 50);
        // The first frame does not wait for the smooth picture; it follows off the main thread.
        QVERIFY(!smoothAt(*first, QPoint(25, 25)));
        // After the background work settles, the smooth picture has replaced the rough one.
        QVERIFY(waitUntilQuiet());
        QVERIFY(smoothAt(*first, QPoint(25, 25)));

        const auto sameSize = shownView(image, 50);
        // No wait here: a view of the same size is smooth on its first frame.
        QVERIFY(smoothAt(*sameSize, QPoint(25, 25)));

        const auto otherSize = shownView(image, 100);
        // A different size has no finished picture yet, so it starts rough again.
        QVERIFY(!smoothAt(*otherSize, QPoint(50, 50)));
        QVERIFY(waitUntilQuiet());
        QVERIFY(smoothAt(*otherSize, QPoint(50, 50)));
    }

    void keepsContentModeAndCorners_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<double>("radius");
        QTest::addColumn<QPoint>("point");
        QTest::addColumn<QColor>("expected");
        // A 200x100 picture, red on the left and blue on the right, in a 50x50 view.
        QTest::newRow("fill crops the middle")
            << int(ImageView::ContentMode::ScaleAspectFill) << 0.0 << QPoint(2, 2) << QColor(Qt::red);
        // Fit scales the picture to 50x25, centred, leaving 12.5-pixel bands above and below, so y
        // 2 is in a band.
        QTest::newRow("fit leaves bands")
            << int(ImageView::ContentMode::ScaleAspectFit) << 0.0 << QPoint(25, 2) << QColor(Qt::transparent);
        // Stretch maps view x 47 to picture x 188, which is blue.
        QTest::newRow("stretch fills") << int(ImageView::ContentMode::ScaleToFill) << 0.0 << QPoint(47, 2)
                                       << QColor(Qt::blue);
        // The corner pixel lies outside a 12-pixel rounded corner, so nothing is drawn there.
        QTest::newRow("rounded corner") << int(ImageView::ContentMode::ScaleAspectFill) << 12.0 << QPoint(0, 0)
                                        << QColor(Qt::transparent);
    }
    void keepsContentModeAndCorners()
    {
        QFETCH(int, mode);
        QFETCH(double, radius);
        QFETCH(QPoint, point);
        QFETCH(QColor, expected);
        QImage image(200, 100, QImage::Format_RGB32);
        QPainter painter(&image);
        painter.fillRect(0, 0, 100, 100, Qt::red);
        painter.fillRect(100, 0, 100, 100, Qt::blue);
        painter.end();
        ImageView view;
        // A translucent background leaves unpainted pixels transparent instead of filled with the
        // window colour.
        view.setAttribute(Qt::WA_TranslucentBackground);
        view.resize(50, 50);
        view.setContentMode(ImageView::ContentMode(mode));
        view.setCornerRadius(radius);
        view.setImage(image);
        view.show();
        QVERIFY(waitUntilQuiet());
        // Rendering into a transparent-filled ARGB image, with only DrawChildren, keeps unpainted
        // areas transparent so bands and corners can be detected.
        QImage shown(view.size(), QImage::Format_ARGB32_Premultiplied);
        shown.fill(Qt::transparent);
        view.render(&shown, {}, {}, QWidget::DrawChildren);
        QCOMPARE(shown.pixelColor(point), expected);
    }
};

APP_TEST_MAIN(ScaledImagesTest)
#include "tst_scaledimages.moc"
