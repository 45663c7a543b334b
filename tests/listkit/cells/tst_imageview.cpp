/*
 * A 400×300 image gives a multiplier of 0.75, so a width of 200 gives a height of 150. Recomputing
 * swaps in a new constraint rather than adding one. An empty image removes the constraint and
 * turns height-for-width off, but an aspectRatio object remains.
 */
#include "TestEnvironment.h"
#include "listkit/cells/ImageView.h"

#include <QApplication>

class ImageViewTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void aspectRatioFollowsImage()
    {
        ImageView view;
        view.setImage(QImage(400, 300, QImage::Format_RGB32));
        view.updateAspectRatio();
        const auto first = view.aspectRatio;
        QCOMPARE(first->multiplier, 0.75);
        QCOMPARE(view.heightForWidth(200), 150);
        view.updateAspectRatio();
        QCOMPARE(view.constraints().size(), 1);
        QVERIFY(view.aspectRatio != first);

        view.setImage({});
        view.updateAspectRatio();
        QVERIFY(view.constraints().isEmpty());
        QVERIFY(view.aspectRatio);
        QVERIFY(!view.hasHeightForWidth());
    }
};

APP_TEST_MAIN(ImageViewTest)
#include "tst_imageview.moc"
