/*
 * Drives a CartViewController inside a navigation controller shown at phone size. It checks table
 * rows, footer totals, the empty state, swipe-to-delete, quantity stepper limits and the pay
 * segue. showCart puts the given lines into the shared Cart before building and showing the
 * screen; cleanup destroys the navigation controller and empties the cart. Lines come from small
 * helpers: simpleLine makes a mug in the Kitchen category at a given price and quantity, and
 * variationLine makes a red, size M variation. A cart-updated observer counts notifications, so
 * tests can tell deletions, which are expected to post one, from stepper changes, which are
 * expected to post none.
 */
#include "EscapedNames.h"
#include "FixtureServer.h"
#include "GestureDriver.h"
#include "HeldSegue.h"
#include "PngBytes.h"
#include "TestEnvironment.h"
#include "WaitUntilQuiet.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Stepper.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/TableView.h"
#include "shop/ShopScreens.h"
#include "shop/cart/Cart.h"
#include "shop/checkout/CheckoutViewController.h"
#include "shop/screens/CartFooterCell.h"
#include "shop/screens/CartItemCell.h"
#include "shop/screens/CartViewController.h"

#include <QApplication>
#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QPushButton>

using namespace Qt::StringLiterals;
using platform::IndexPath;

namespace {

// One cart line to build: a price string for Money::fromJson and a unit count.
struct Line
{
    QString price;
    qint64 quantity = 1;
};

// Tests that build several lines pass ids 1, 2 and so on; the default id is 1.
std::shared_ptr<CartItem> simpleLine(const Line &line, qint64 id = 1)
{
    auto product = std::make_shared<WooProduct>();
    product->id = id;
    product->name = u"Harbour mug"_s;
    product->priceAmount = Money::fromJson(line.price);
    WooInternalProductCategory category;
    category.name = u"Kitchen"_s;
    product->categories = QList<WooInternalProductCategory>{category};
    // Without a variation, the line's cell is expected to show the product's category.
    return std::make_shared<CartItem>(product, nullptr, line.quantity);
}

std::shared_ptr<CartItem> variationLine()
{
    auto variation = std::make_shared<WooProductVariation>();
    variation->id = 31;
    variation->priceAmount = Money::fromJson(u"12.5"_s);
    WooProductVariationAttribute color;
    color.name = u"Color"_s;
    color.option = u"Red"_s;
    WooProductVariationAttribute size;
    size.name = u"Size"_s;
    size.option = u"M"_s;
    variation->attributes = QList<WooProductVariationAttribute>{color, size};
    // The base product costs 10, but the variation costs 12.5, and the cell test expects $12.50
    // for this line.
    auto line = simpleLine({u"10"_s, 1}, 3);
    return std::make_shared<CartItem>(line->product(), variation, 1);
}

double opacity(QWidget *view)
{
    // A view with no opacity effect counts as fully opaque, so the empty-state check also passes
    // when no fade effect was ever attached.
    auto *effect = qobject_cast<QGraphicsOpacityEffect *>(view->graphicsEffect());
    return effect ? effect->opacity() : 1.0;
}

} // namespace

// Lets QFETCH carry a list of Line in the footer data rows.
Q_DECLARE_METATYPE(QList<Line>)

class CartViewControllerTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<platform::NavigationController> navigation;
    CartViewController *screen = nullptr;
    QObject observerContext;
    int notifications = 0;

    void showCart(const QList<std::shared_ptr<CartItem>> &lines)
    {
        Cart::shared().items = lines;
        screen = new CartViewController;
        navigation = std::make_unique<platform::NavigationController>(screen);
        // A fixed 390 by 844 window gives rows a known place, so the swipes' x positions from 300
        // to 180 fall inside the viewport.
        navigation->view()->resize(390, 844);
        navigation->view()->show();
        // Rows and cells have no usable geometry until the window is exposed.
        QVERIFY(QTest::qWaitForWindowExposed(navigation->view(), TestWait::limitMs));
    }

    // Every row sits in section 0; a row with no cell gives a null pointer.
    CartItemCell *cell(int row) const { return static_cast<CartItemCell *>(screen->tableView()->cellForRow({0, row})); }

    // Empty means no sections, no geometry or cell for row 0, the message label visible at full
    // opacity and the footer hidden.
    void verifyEmptyState() const
    {
        QCOMPARE(screen->numberOfSections(screen->tableView()), 0);
        QVERIFY(screen->tableView()->rectForRow({0, 0}).isNull());
        QVERIFY(!screen->tableView()->cellForRow({0, 0}));
        QVERIFY(screen->emptyCartLabel()->isVisible());
        QCOMPARE(opacity(screen->emptyCartLabel()), 1.0);
        QVERIFY(!screen->cartFooter()->isVisible());
    }

    // Drags the row to the left as a finger would, then presses its "Delete".
    void swipeDelete(int row) const
    {
        platform::TableView *table = screen->tableView();
        const QRect rect = table->rectForRow({0, row});
        GestureDriver finger(table->viewport());
        // Three points 50 ms apart move left from x 300 to 180 at the row's centre height; the
        // test expects this to open the row's delete button.
        finger.drag({{QPointF(300, rect.center().y()), 0},
                     {QPointF(250, rect.center().y()), 50},
                     {QPointF(180, rect.center().y()), 100}});
        QCOMPARE(table->rowShowingDelete(), (IndexPath{0, row}));
        auto *button = table->viewport()->findChild<QPushButton *>(u"deleteRowButton"_s);
        QVERIFY(button && button->isVisible());
        QTest::mouseClick(button, Qt::LeftButton);
    }

private Q_SLOTS:
    void initTestCase()
    {
        registerShopScreens();
        platform::NotificationCenter::defaultCenter().observe(Cart::cartUpdatedNotification, &Cart::shared(),
                                                              &observerContext,
                                                              [this](const void *) { ++notifications; });
    }

    void init() { notifications = 0; }

    void cleanup()
    {
        navigation.reset();
        Cart::shared().items.clear();
    }

    void emptyCartShowsItsMessageOnly()
    {
        showCart({});
        verifyEmptyState();
        QCOMPARE(screen->emptyCartLabel()->text(), u"Your cart is empty"_s);
    }

    void footerCountsItemsAndSumsLines_data()
    {
        QTest::addColumn<QList<Line>>("lines");
        QTest::addColumn<QString>("items");
        QTest::addColumn<QString>("total");
        QTest::addColumn<QString>("firstLinePrice");
        // A line's price is unit price times quantity, as in 12.5 × 2 = $25.00. Totals add the
        // lines: 2.5 + 2 × 1.25 = 5.00 over 1 + 2 = 3 items. A single unit reads "item".
        QTest::newRow("one unit") << QList<Line>{{u"12.5"_s, 1}} << u"1 item"_s << u"$12.50"_s << u"$12.50"_s;
        QTest::newRow("two units of one line")
            << QList<Line>{{u"12.5"_s, 2}} << u"2 items"_s << u"$25.00"_s << u"$25.00"_s;
        QTest::newRow("lines of 1 and 2")
            << QList<Line>{{u"2.5"_s, 1}, {u"1.25"_s, 2}} << u"3 items"_s << u"$5.00"_s << u"$2.50"_s;
    }

    void footerCountsItemsAndSumsLines()
    {
        QFETCH(QList<Line>, lines);
        QFETCH(QString, items);
        QFETCH(QString, total);
        QFETCH(QString, firstLinePrice);
        QList<std::shared_ptr<CartItem>> cartLines;
        for (const Line &line : lines)
            cartLines.append(simpleLine(line, cartLines.size() + 1));
        showCart(cartLines);
        QVERIFY(screen->cartFooter()->isVisible());
        QVERIFY(!screen->emptyCartLabel()->isVisible());
        QCOMPARE(screen->cartFooter()->totalItemsLabel()->text(), items);
        QCOMPARE(screen->cartFooter()->totalPriceLabel()->text(), total);
        QCOMPARE(cell(0)->priceLabel()->text(), firstLinePrice);
        // The last row must have the fixed row height, which shows every line got a row.
        QCOMPARE(screen->tableView()->rectForRow({0, int(lines.size()) - 1}).height(), CartViewController::rowHeight);
    }

    void cellsShowOptionsOrCategory()
    {
        // The variation line comes first, so row 0 shows options and the variation's price, while
        // row 1 shows its category.
        showCart({variationLine(), simpleLine({u"4"_s, 2})});
        QCOMPARE(cell(0)->nameLabel()->text(), u"Harbour mug"_s);
        QCOMPARE(cell(0)->availabilityLabel()->text(), u"Color: Red, Size: M"_s);
        QCOMPARE(cell(0)->priceLabel()->text(), u"$12.50"_s);
        QCOMPARE(cell(1)->availabilityLabel()->text(), u"Kitchen"_s);
        QCOMPARE(cell(1)->quantityLabel()->text(), u"Quantity: 2"_s);
        QCOMPARE(cell(1)->quantityStepper()->value(), 2.0);
        QCOMPARE(cell(1)->quantityStepper()->sizeHint(), QSize(75, 26));
    }

    void deletingRowsEndsInTheEmptyState()
    {
        // Deleting row 0 leaves the 3 × 2 line, now row 0 at $6.00 and 2 items. Each delete posts
        // one notification, and the second delete reaches the empty state.
        showCart({simpleLine({u"2"_s, 1}, 1), simpleLine({u"3"_s, 2}, 2)});
        swipeDelete(0);
        QCOMPARE(notifications, 1);
        QCOMPARE(Cart::shared().items.size(), 1);
        QVERIFY(screen->tableView()->rectForRow({0, 1}).isNull());
        QCOMPARE(cell(0)->priceLabel()->text(), u"$6.00"_s);
        QVERIFY(!screen->tableView()->cellForRow({0, 1}));
        QCOMPARE(screen->cartFooter()->totalItemsLabel()->text(), u"2 items"_s);

        swipeDelete(0);
        QCOMPARE(notifications, 2);
        QVERIFY(Cart::shared().items.isEmpty());
        verifyEmptyState();
    }

    void aSwipedBackRowKeepsItsPicture_data()
    {
        QTest::addColumn<QList<double>>("moves");
        QTest::addColumn<bool>("thenTap");
        // Each row lists x positions after a start at 300. A short drag to 285 snaps back, and a
        // drag to 200 then back to 300 closes again. A drag held at 200 leaves delete open until a
        // tap at x 100. All cases must keep the picture drawn.
        QTest::newRow("let go short") << QList<double>{285, 285} << false;
        QTest::newRow("dragged back") << QList<double>{200, 300, 300} << false;
        QTest::newRow("opened, closed by a tap") << QList<double>{200, 200} << true;
    }

    void aSwipedBackRowKeepsItsPicture()
    {
        QFETCH(QList<double>, moves);
        QFETCH(bool, thenTap);
        FixtureServer server;
        // The product image is served locally as a red PNG, so the drawn pixel can be checked by
        // colour.
        server.route(u"/mug.png"_s, pngBytes(Qt::red));
        auto line = simpleLine({u"2"_s, 1});
        WooProductImage image;
        image.src = server.url(u"/mug.png"_s);
        line->product()->images = QList<WooProductImage>{image};
        showCart({line});
        // The image loads asynchronously, so the swipe waits until the cell holds it.
        QTRY_VERIFY(!cell(0)->productImageView()->image().isNull());
        platform::TableView *table = screen->tableView();
        const int y = table->rectForRow({0, 0}).center().y();
        QList<GestureDriver::TimedPoint> points{{QPointF(300, y), 0}};
        for (double x : moves)
            points.append({QPointF(x, y), 50 * points.size()});
        GestureDriver finger(table->viewport());
        finger.drag(points);
        QCOMPARE(table->rowShowingDelete().has_value(), thenTap);
        if (thenTap)
            finger.tap(QPointF(100, y));
        QVERIFY(waitUntilQuiet());
        QVERIFY(!table->rowShowingDelete());
        QVERIFY(!cell(0)->productImageView()->image().isNull());
        // Sampling a pixel of the grabbed view checks that the image is actually drawn red, not
        // merely held by the view.
        QCOMPARE(cell(0)->productImageView()->grab().toImage().pixelColor(30, 30), QColor(Qt::red));
    }

    void stepperKeepsTheLineWithinItsLimits_data()
    {
        QTest::addColumn<qint64>("quantity");
        QTest::addColumn<std::optional<qint64>>("managedStock");
        QTest::addColumn<bool>("raise");
        QTest::addColumn<qint64>("after");
        // Without managed stock, a raise from 10 is refused; with a stock of 3, raises stop at 3;
        // lowering stops at 1. The price follows as 2 × quantity.
        QTest::newRow("10 to 11 refused") << qint64(10) << std::optional<qint64>() << true << qint64(10);
        QTest::newRow("up to the stock") << qint64(2) << std::optional<qint64>(3) << true << qint64(3);
        QTest::newRow("past the stock") << qint64(3) << std::optional<qint64>(3) << true << qint64(3);
        QTest::newRow("down to 2") << qint64(3) << std::optional<qint64>() << false << qint64(2);
        QTest::newRow("not below 1") << qint64(1) << std::optional<qint64>() << false << qint64(1);
    }

    void stepperKeepsTheLineWithinItsLimits()
    {
        QFETCH(qint64, quantity);
        QFETCH(std::optional<qint64>, managedStock);
        QFETCH(bool, raise);
        QFETCH(qint64, after);
        auto line = simpleLine({u"2"_s, quantity});
        // Stock counts as managed exactly when the row gives a stock count.
        line->product()->manageStock = managedStock.has_value();
        line->product()->stockQuantity = managedStock;
        showCart({line});
        platform::Stepper *stepper = cell(0)->quantityStepper();
        const QRect half = raise ? stepper->incrementRect() : stepper->decrementRect();
        QTest::mouseClick(stepper, Qt::LeftButton, {}, half.center());
        QCOMPARE(line->quantity(), after);
        QCOMPARE(cell(0)->quantityStepper()->value(), double(after));
        QCOMPARE(cell(0)->quantityLabel()->text(), u"Quantity: %1"_s.arg(after));
        QCOMPARE(cell(0)->priceLabel()->text(), u"$%1.00"_s.arg(2 * after));
        // The expected text for one unit turns "1 items" into "1 item".
        QCOMPARE(screen->cartFooter()->totalItemsLabel()->text(),
                 u"%1 items"_s.arg(after).replace(u"1 items"_s, u"1 item"_s));
        // Stepper changes are expected to post no cart-updated notification in any row.
        QCOMPARE(notifications, 0);
    }

    void stepperStopsAtTheMostThatMayBeAdded_data()
    {
        QTest::addColumn<std::optional<qint64>>("managedStock");
        QTest::addColumn<bool>("inStock");
        QTest::addColumn<qint64>("quantity");
        QTest::addColumn<qint64>("maximum");
        // The expected maximum equals the stock when it is below 10, and is 10 for a stock of 25
        // or unmanaged stock. With stock 0 it is the one unit already in the cart; out of stock it
        // stays at the current 2.
        QTest::newRow("3 left") << std::optional<qint64>(3) << true << qint64(1) << qint64(3);
        QTest::newRow("10 left") << std::optional<qint64>(10) << true << qint64(1) << qint64(10);
        QTest::newRow("25 left") << std::optional<qint64>(25) << true << qint64(1) << qint64(10);
        QTest::newRow("0 left, one unit in the cart") << std::optional<qint64>(0) << true << qint64(1) << qint64(1);
        QTest::newRow("unmanaged") << std::optional<qint64>() << true << qint64(1) << qint64(10);
        QTest::newRow("out of stock") << std::optional<qint64>() << false << qint64(2) << qint64(2);
    }

    // "+" is disabled at the most the cart accepts: taps past it change nothing.
    void stepperStopsAtTheMostThatMayBeAdded()
    {
        QFETCH(std::optional<qint64>, managedStock);
        QFETCH(bool, inStock);
        QFETCH(qint64, quantity);
        QFETCH(qint64, maximum);
        auto line = simpleLine({u"2"_s, quantity});
        line->product()->manageStock = managedStock.has_value();
        line->product()->stockQuantity = managedStock;
        line->product()->inStock = inStock;
        showCart({line});
        QCOMPARE(cell(0)->quantityStepper()->maximum(), double(maximum));
        // Tapping from quantity up to maximum inclusive is one tap more than needed, so the last
        // tap lands on a disabled "+" and must change nothing.
        for (qint64 tap = quantity; tap <= maximum; ++tap) {
            platform::Stepper *stepper = cell(0)->quantityStepper();
            QTest::mouseClick(stepper, Qt::LeftButton, {}, stepper->incrementRect().center());
        }
        QCOMPARE(line->quantity(), maximum);
        QCOMPARE(cell(0)->quantityStepper()->value(), double(maximum));
        QCOMPARE(cell(0)->quantityLabel()->text(), u"Quantity: %1"_s.arg(maximum));
    }

    void aRefusedRaisePutsTheStepperBack()
    {
        auto line = simpleLine({u"2"_s, 2});
        line->product()->manageStock = true;
        line->product()->stockQuantity = 5;
        showCart({line});
        line->product()->stockQuantity = 2; // the line's record changes under the shown row
        platform::Stepper *stepper = cell(0)->quantityStepper();
        // The stepper was built with a stock of 5, but the cart checks the new stock of 2 and
        // refuses the raise, so the stepper, label and line all stay at 2.
        QTest::mouseClick(stepper, Qt::LeftButton, {}, stepper->incrementRect().center());
        QCOMPARE(line->quantity(), 2);
        QCOMPARE(stepper->value(), 2.0);
        QCOMPARE(cell(0)->quantityLabel()->text(), u"Quantity: 2"_s);
    }

    void stepperOfAGoneLineDoesNothing()
    {
        showCart({simpleLine({u"2"_s, 2})});
        CartItemCell *row = cell(0);
        // Emptying the cart leaves the shown cell tied to a line that is no longer in it; tapping
        // its stepper must not reach the quantity callback.
        Cart::shared().items.clear();
        row->quantityStepper()->setValue(2);
        bool called = false;
        row->cartItemQuantityChangedCallback = [&called] { called = true; };
        QTest::mouseClick(row->quantityStepper(), Qt::LeftButton, {}, row->quantityStepper()->incrementRect().center());
        QVERIFY(!called);
    }

    // A product's category comes HTML-escaped, for the details' rich text; its line shows it decoded.
    void lineShowsTheCategoryDecoded_data() { addEscapedNameRows(); }
    void lineShowsTheCategoryDecoded()
    {
        QFETCH(QString, escaped);
        QFETCH(QString, shown);
        const std::shared_ptr<CartItem> line = simpleLine({u"2"_s, 1});
        WooInternalProductCategory category;
        category.name = escaped;
        // Copies the line's product and swaps only the category, leaving the original line's
        // product untouched.
        auto product = std::make_shared<WooProduct>(*line->product());
        product->categories = QList<WooInternalProductCategory>{category};
        showCart({std::make_shared<CartItem>(product, nullptr, 1)});
        QCOMPARE(cell(0)->availabilityLabel()->text(), shown);
    }

    void payButtonPerformsTheCheckoutSegue()
    {
        // Registering the segue as a HeldSegue lets the test read its destination, a
        // CheckoutViewController, and confirm its view was not loaded.
        platform::Storyboard::main().registerSegue(u"showCheckout"_s, CartViewController::staticMetaObject.className(),
                                                   u"CheckoutViewController"_s,
                                                   platform::Storyboard::kind<HeldSegue>());
        showCart({simpleLine({u"2"_s, 1})});
        QTest::mouseClick(screen->cartFooter()->payButton(), Qt::LeftButton);
        QVERIFY(qobject_cast<CheckoutViewController *>(HeldSegue::destination.get()));
        QVERIFY(!HeldSegue::destination->isViewLoaded());
        // Reset so the held destination does not outlive this test.
        HeldSegue::destination.reset();
    }
};

APP_TEST_MAIN(CartViewControllerTest)
#include "tst_cartviewcontroller.moc"
