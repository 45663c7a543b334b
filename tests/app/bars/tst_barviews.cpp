/*
 * Qt Test cases for the bar views. They cover the gradient view's fade and bar theming, the
 * translucent view's alpha clamp, tint fallback and subview order, the custom bar's background
 * stretched over the status bar, and the gradient style's geometry and shadow.
 */
#include "TestEnvironment.h"
#include "app/TabNavigationController.h"
#include "app/bars/CustomNavigationBar.h"
#include "app/bars/GradientStyle.h"
#include "app/bars/NavbarGradientView.h"
#include "app/bars/TranslucentView.h"

#include <QApplication>
#include <QGraphicsDropShadowEffect>
#include <QPushButton>

class BarViewsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void gradientViewFadesPlainViewAndThemesTheBar()
    {
        TabNavigationController tab;
        NavbarGradientView gradient;
        gradient.setPlainView(new QWidget);

        // Turning transparency on fades the plain view to alpha 0 and makes the tab's bar
        // transparent with a white tint.
        gradient.turnTransparencyOn(true, true, &tab);
        QVERIFY(gradient.isTransparent());
        QCOMPARE(gradient.plainViewAlpha(), 0.0);
        QVERIFY(tab.navigationBar()->appearance().transparent);
        QCOMPARE(tab.navigationBar()->tintColor(), QColor(Qt::white));

        // The same value again leaves the fade alone but still themes the bar.
        tab.configureNavigationBar(false, false);
        gradient.turnTransparencyOn(true, false, &tab);
        QCOMPARE(gradient.plainViewAlpha(), 0.0);
        QVERIFY(tab.navigationBar()->appearance().transparent);

        // Anything but a tab's navigation controller only skips the bar.
        gradient.turnTransparencyOn(false, false, nullptr);
        // Turning transparency off brings the plain view back to alpha 1 even when no controller
        // is given.
        QCOMPARE(gradient.plainViewAlpha(), 1.0);
        QVERIFY(!gradient.isTransparent());
    }

    void translucentViewClampsAlphaAndPicksToolbarTint_data()
    {
        QTest::addColumn<double>("alpha");
        QTest::addColumn<double>("stored");
        // Values above 1 are stored as 1 and values below 0 as 0: 1.5 becomes 1.0 and -0.2 becomes
        // 0.0.
        QTest::newRow("above") << 1.5 << 1.0;
        QTest::newRow("below") << -0.2 << 0.0;
        QTest::newRow("inside") << 0.4 << 0.4;
    }

    void translucentViewClampsAlphaAndPicksToolbarTint()
    {
        QFETCH(double, alpha);
        QFETCH(double, stored);
        TranslucentView view;
        view.setTranslucentAlpha(alpha);
        QCOMPARE(view.translucentAlpha(), stored);

        // The tint the view starts with is kept, so the check can show that a transparent tint
        // falls back to it.
        const QColor madeWith = view.toolbarTintColor();
        view.setTranslucentTintColor(Qt::red);
        QCOMPARE(view.toolbarTintColor(), QColor(Qt::red));
        view.setTranslucentTintColor(Qt::transparent);
        QCOMPARE(view.toolbarTintColor(), madeWith);
    }

    void translucentViewHidesItsContainer()
    {
        QWidget host;
        // host owns the view and deletes it, so the reference needs no cleanup.
        auto &view = *new TranslucentView(&host);
        host.show();
        view.resize(200, 100);
        QVERIFY(view.subviews().isEmpty());
        auto *first = new QWidget;
        auto *second = new QWidget;
        view.insertSubview(first, 0);
        view.insertSubview(second, 0);
        // Inserting at index 0 twice puts the later widget first.
        QCOMPARE(view.subviews(), (QList<QWidget *>{second, first}));
        const auto all = view.findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
        QCOMPARE(all.indexOf(second), 1);
        // The hidden container is the first direct child, and the subviews come after it, so
        // second sits at index 1.
        QCOMPARE(all.first(), view.hiddenContainer());
        view.exchangeSubviews(0, 1);
        QCOMPARE(view.subviews(), (QList<QWidget *>{first, second}));

        // Shrinking: the clip view keeps its size, the hidden container follows.
        view.resize(120, 60);
        QCOMPARE(view.clipView()->size(), QSize(200, 100));
        QCOMPARE(view.hiddenContainer()->size(), QSize(120, 60));
    }

    void customBarStretchesItsBackgroundOverTheStatusBar()
    {
        QWidget host;
        auto *bar = new CustomNavigationBar(&host);
        auto *background = new QWidget(&host);
        bar->setGeometry(0, 20, 390, 44);
        bar->setBackgroundView(background);
        // The bar sits at y 20 with height 44, so the background spans from 0 to 20 + 44 = 64 and
        // covers the status bar area.
        QCOMPARE(background->geometry(), QRect(0, 0, 390, 64));
        bar->setBackgroundView(nullptr);
        bar->setGeometry(0, 0, 300, 44);
        // After it is detached, the background no longer follows the bar's geometry.
        QCOMPARE(background->geometry(), QRect(0, 0, 390, 64));
    }

    void gradientStyleRadiusIsHalfTheShorterSide_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<double>("radius");
        // The radius is half of the shorter side: 40 / 2 = 20 for the wide size and 60 / 2 = 30
        // for the square.
        QTest::newRow("wide") << QSize(200, 40) << 20.0;
        QTest::newRow("square") << QSize(60, 60) << 30.0;
    }

    void gradientStyleRadiusIsHalfTheShorterSide()
    {
        QFETCH(QSize, size);
        QFETCH(double, radius);
        const GradientStyleGeometry geometry = gradientStyleGeometry(size);
        QCOMPARE(geometry.cornerRadius, radius);
        QCOMPARE(geometry.frame, QRect(QPoint(0, 0), size));

        QPushButton button(QStringLiteral("Play"));
        button.resize(size);
        applyGradientStyle(&button);
        auto *shadow = qobject_cast<QGraphicsDropShadowEffect *>(button.graphicsEffect());
        QVERIFY(shadow);
        // The style's drop shadow falls 5 pixels straight down.
        QCOMPARE(shadow->offset(), QPointF(0, 5));
    }
};

APP_TEST_MAIN(BarViewsTest)
#include "tst_barviews.moc"
