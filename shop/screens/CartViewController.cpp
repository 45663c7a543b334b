/*
 * Shows the shared cart as a table of CartItemCell rows above a CartFooterCell, with a label that
 * fades in when the cart holds no units. The table asks this controller for its sections, rows and
 * cells. Stepper changes come back from each cell through a callback into quantityChanged. A
 * deletion removes the line from Cart and posts cartUpdatedNotification, which reaches
 * refreshCartDisplay. Both paths end in showState, which picks footer or empty label by the cart's
 * total quantity. loadView builds the views, viewDidLoad wires them, and the refresh waits until
 * they exist.
 */
#include "shop/screens/CartViewController.h"

#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Strings.h"
#include "platform/ui/Animator.h"
#include "platform/ui/TableView.h"
#include "shop/cart/Cart.h"
#include "shop/screens/CartFooterCell.h"
#include "shop/screens/CartItemCell.h"

#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using platform::Animator;
using platform::IndexPath;
using platform::TableView;

namespace {
// Every empty-state fade uses the same duration and curve, with no delay.
platform::AnimationOptions stateFade()
{
    return {CartViewController::stateFadeSeconds, 0.0, platform::AnimationCurve::EaseInOut};
}
} // namespace

CartViewController::CartViewController(QObject *parent)
    : ViewController(parent)
    , m_cart(Cart::shared())
{
    setTitle(platform::Strings::localized(u"cart"_s));
    // The screen is the context: the observation ends with it.
    platform::NotificationCenter::defaultCenter().observe(Cart::cartUpdatedNotification, &m_cart, this,
                                                          [this](const void *) { refreshCartDisplay(); });
}

TableView *CartViewController::tableView() const
{
    return m_tableView;
}

CartFooterCell *CartViewController::cartFooter() const
{
    return m_cartFooter;
}

QLabel *CartViewController::emptyCartLabel() const
{
    return m_emptyCartLabel;
}

void CartViewController::loadView()
{
    auto *root = new QWidget;
    root->setObjectName(u"cartScreen"_s);
    root->setAttribute(Qt::WA_StyledBackground);
    root->setStyleSheet(u"#cartScreen{background:#f2f2f7;}"_s);
    auto *layout = new QVBoxLayout(root);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_tableView = new TableView(root);
    m_cartFooter = new CartFooterCell(root);
    // The table takes all the height the footer leaves.
    layout->addWidget(m_tableView, 1);
    layout->addWidget(m_cartFooter);
    setView(root);
}

void CartViewController::viewDidLoad()
{
    m_tableView->setDataSource(this);
    m_tableView->setDelegate(this);
    m_tableView->setBackgroundColor(QColor(0xf2, 0xf2, 0xf7));
    // The table creates cells on demand with this factory and reuses them under CartItemCell's
    // identifier.
    m_tableView->registerCell(CartItemCell::reuseIdentifier, [] { return new CartItemCell; });
    // An empty footer: no separators below the last row.
    m_tableView->setTableFooterView(new QWidget);
    // Totals are filled now, before any notification, which may never come.
    m_cartFooter->updateTotals(m_cart);
    // The pay button's way to the checkout is the segue's alone.
    connect(m_cartFooter->payButton(), &QPushButton::clicked, this, [this] { performSegue(u"showCheckout"_s); });

    m_emptyCartLabel = new QLabel(platform::Strings::localized(u"cart_empty"_s));
    m_emptyCartLabel->setAlignment(Qt::AlignCenter);
    m_emptyCartLabel->setWordWrap(true);
    m_emptyCartLabel->setStyleSheet(u"color:#555555;font-size:20px;"_s);
    // The label starts fully transparent and hidden, so the first showState fades it in from 0
    // instead of flashing it.
    m_emptyCartLabel->setGraphicsEffect(new QGraphicsOpacityEffect(m_emptyCartLabel));
    static_cast<QGraphicsOpacityEffect *>(m_emptyCartLabel->graphicsEffect())->setOpacity(0);
    // As the table's background view, the label shows through when the table has no sections.
    m_tableView->setBackgroundView(m_emptyCartLabel);
    m_emptyCartLabel->hide();
}

void CartViewController::viewWillAppear(bool animated)
{
    ViewController::viewWillAppear(animated);
    // Rows are reloaded on every appearance because refreshCartDisplay never reloads them, and the
    // cart may have changed while this screen was out of view.
    m_tableView->reloadData();
    showState();
}

void CartViewController::refreshCartDisplay()
{
    // Notifications can arrive before the view is built; the footer and label do not exist yet.
    if (!isViewLoaded())
        return;
    m_cartFooter->updateTotals(m_cart);
    showState();
}

void CartViewController::showState()
{
    QPointer<QLabel> label = m_emptyCartLabel;
    QPointer<CartFooterCell> footer = m_cartFooter;
    auto *effect = qobject_cast<QGraphicsOpacityEffect *>(label->graphicsEffect());
    // Each fade starts from the label's present opacity, so an interrupted fade continues from
    // where it stopped instead of jumping.
    const double opacity = effect ? effect->opacity() : 1.0;
    if (m_cart.totalQuantity() != 0) {
        // With units present, the label fades out first, and only then is it hidden and the footer
        // shown. The QPointers keep this completion off widgets deleted meanwhile.
        Animator::fade(label, opacity, 0.0, stateFade(), [label, footer](bool) {
            if (label)
                label->hide();
            if (footer)
                footer->show();
        });
    } else {
        // Empty cart: the footer goes at once, and the label is shown before its fade to full
        // opacity so the fade is visible.
        label->show();
        footer->hide();
        Animator::fade(label, opacity, 1.0, stateFade());
    }
}

void CartViewController::quantityChanged()
{
    m_cartFooter->updateTotals(m_cart);
    showState();
    // Rows are reloaded so the changed line's total price is redrawn.
    m_tableView->reloadData();
}

int CartViewController::numberOfSections(TableView *)
{
    // An empty cart has no section, so the empty label behind the table shows alone.
    return m_cart.totalQuantity() == 0 ? 0 : 1;
}

int CartViewController::numberOfRows(TableView *, int)
{
    return int(m_cart.items.size());
}

platform::TableViewCell *CartViewController::cellForRow(TableView *tableView, const IndexPath &indexPath)
{
    // The cast relies on viewDidLoad registering only CartItemCell under this identifier.
    auto *cell = static_cast<CartItemCell *>(tableView->dequeueReusableCell(CartItemCell::reuseIdentifier));
    // A cell can outlive the screen; through the QPointer, a late callback does nothing.
    QPointer<CartViewController> screen = this;
    cell->cartItemQuantityChangedCallback = [screen] {
        if (screen)
            screen->quantityChanged();
    };
    cell->configure(m_cart.items.at(indexPath.item));
    return cell;
}

bool CartViewController::canEditRow(TableView *, const IndexPath &)
{
    return true;
}

void CartViewController::commitDeletion(TableView *tableView, const IndexPath &indexPath)
{
    // An index past the end, as after the cart changed under the table, deletes nothing.
    if (indexPath.item >= m_cart.items.size())
        return;
    m_cart.items.removeAt(indexPath.item);
    // Posting brings the footer totals and the empty state up to date through refreshCartDisplay.
    platform::NotificationCenter::defaultCenter().post(Cart::cartUpdatedNotification, &m_cart);
    // Removing the last line also removes the section, matching numberOfSections' answer of 0 for
    // an empty cart.
    if (m_cart.items.isEmpty())
        tableView->deleteSections({indexPath.section});
    else
        tableView->deleteRows({indexPath});
}

int CartViewController::heightForRow(TableView *, const IndexPath &)
{
    return rowHeight;
}
