/*
 * Shows the shop's web checkout in a web view with a profile of its own, under a loading cover
 * until a page finishes. When it loads, it first hands the in-app cart to the site through
 * CookieCart, then loads the checkout address with the cookies stored for it. A failed transfer or
 * a failed navigation brings up a retry alert. When a committed navigation lands on the
 * order-received page, a completion cover rises over the page and the shared cart is emptied and
 * announced.
 */
#include "shop/checkout/CheckoutViewController.h"

#include "app/bars/AppColors.h"
#include "app/config/Config.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Strings.h"
#include "platform/network/HttpSession.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/web/WebProfile.h"
#include "platform/web/WebView.h"
#include "shop/cart/Cart.h"
#include "shop/checkout/CheckoutAddress.h"
#include "shop/checkout/CookieCart.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using platform::AlertController;
using platform::Strings;

namespace {
// A named widget with a white background; WA_StyledBackground lets a plain QWidget paint it, and
// the name selector keeps the white off its children.
QWidget *cover(const QString &name, QWidget *parent)
{
    auto *view = new QWidget(parent);
    view->setObjectName(name);
    view->setAttribute(Qt::WA_StyledBackground);
    view->setStyleSheet(u"#%1{background:white;}"_s.arg(name));
    return view;
}

// Plain-text format, so localized text is never read as rich-text markup.
QLabel *centredText(const QString &text, const QString &style, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    label->setStyleSheet(style);
    return label;
}
} // namespace

CheckoutViewController::CheckoutViewController(QObject *parent)
    : ViewController(parent)
{
    setTitle(Strings::localized(u"checkout"_s));
}

platform::WebView *CheckoutViewController::webView() const
{
    return m_webView;
}

QWidget *CheckoutViewController::loadingView() const
{
    return m_loadingView;
}

QWidget *CheckoutViewController::completedView() const
{
    return m_completedView;
}

QPushButton *CheckoutViewController::completedButton() const
{
    return m_completedButton;
}

void CheckoutViewController::loadView()
{
    auto *root = new QWidget;
    auto *layout = new QGridLayout(root);
    layout->setContentsMargins(0, 0, 0, 0);
    // The checkout keeps its cookies to itself: a profile of its own, gone with the view.
    m_webView = new platform::WebView(root, platform::WebProfile::create());
    layout->addWidget(m_webView, 0, 0);

    m_loadingView = cover(u"checkoutLoading"_s, root);
    auto *loading = new QVBoxLayout(m_loadingView);
    loading->addStretch();
    auto *spinner = new platform::ActivityIndicatorView(m_loadingView);
    spinner->startAnimating();
    loading->addWidget(spinner, 0, Qt::AlignCenter);
    loading->addWidget(
        centredText(Strings::localized(u"loading"_s), u"color:#8e8e93;font-size:17px;"_s, m_loadingView));
    loading->addStretch();
    // All three views share cell (0,0) and stack in the order added, so both covers lie over the
    // web view.
    layout->addWidget(m_loadingView, 0, 0);

    m_completedView = cover(u"checkoutCompleted"_s, root);
    auto *completed = new QVBoxLayout(m_completedView);
    completed->setContentsMargins(32, 0, 32, 0);
    completed->setSpacing(16);
    completed->addStretch();
    completed->addWidget(centredText(
        Strings::localized(u"order_received_title"_s),
        u"color:%1;font-size:26px;font-weight:700;"_s.arg(AppColors::themeTintColor().name()), m_completedView));
    completed->addWidget(
        centredText(Strings::localized(u"order_received_text"_s), u"color:#555555;font-size:17px;"_s, m_completedView));
    m_completedButton = new QPushButton(Strings::localized(u"continue_shopping"_s), m_completedView);
    m_completedButton->setMinimumHeight(48);
    m_completedButton->setStyleSheet(
        u"QPushButton{background:%1;color:white;border:none;border-radius:6px;"
        "font-size:17px;font-weight:600;padding:0 24px;}"_s.arg(AppColors::themeTintColor().name()));
    completed->addWidget(m_completedButton, 0, Qt::AlignHCenter);
    completed->addStretch();
    layout->addWidget(m_completedView, 0, 0);
    // Hidden until the order-received page commits, while the loading cover shows from the start.
    m_completedView->hide();
    setView(root);
}

void CheckoutViewController::viewDidLoad()
{
    navigationItem()->setLargeTitleDisplayMode(platform::NavigationItem::LargeTitleDisplayMode::Never);
    connect(m_webView, &platform::WebView::navigationFinished, this, &CheckoutViewController::didFinishNavigation);
    connect(m_webView, &platform::WebView::navigationCommitted, this, &CheckoutViewController::didCommitNavigation);
    connect(m_webView, &platform::WebView::provisionalNavigationFailed, this,
            [this] { offerRetry([this] { m_pageShown ? m_webView->reload() : loadCheckout(true); }); });
    connect(m_completedButton, &QPushButton::clicked, this, &CheckoutViewController::completedButtonClick);
    m_webView->addUserScript(pageScript, platform::WebView::ScriptFrames::MainFrameOnly);
    // Runs last, once every signal is connected, so the load it leads to is handled.
    startTransfer();
}

void CheckoutViewController::startTransfer()
{
    // The transfer finishes later; the guard skips the load if the screen is gone by then.
    QPointer<CheckoutViewController> screen = this;
    CookieCart::start(Cart::shared(), this, [screen](bool success) {
        if (screen)
            screen->loadCheckout(success);
    });
}

void CheckoutViewController::loadCheckout(bool success)
{
    // A failed transfer offers to repeat the transfer, not to load a checkout without the cart.
    if (!success)
        return offerRetry([this] { startTransfer(); });
    const QUrl checkout = CheckoutAddress::checkout(Config::shopSiteUrl(), Config::checkoutPath());
    // The site's cart goes into the view's store for the checkout's own host, never into a header
    // that a redirect would carry to another site; the page's later requests find it there too.
    m_webView->load(checkout, CookieCart::cookieStorage().cookiesForUrl(checkout));
}

void CheckoutViewController::didFinishNavigation()
{
    // Later provisional failures now reload the page rather than the checkout, and every finish
    // hides the loading cover.
    m_pageShown = true;
    m_loadingView->hide();
}

void CheckoutViewController::didCommitNavigation()
{
    // Checked on commit, not finish, so the cover and the emptied cart follow as soon as the order
    // page starts to show.
    if (!CheckoutAddress::isOrderReceived(m_webView->url(), Config::shopSiteUrl(), Config::orderReceivedPath()))
        return;
    m_completedView->show();
    m_completedView->raise();
    Cart &cart = Cart::shared();
    // Clearing posts the same notification as adding or removing a line, so screens that show the
    // cart can refresh.
    cart.items.clear();
    platform::NotificationCenter::defaultCenter().post(Cart::cartUpdatedNotification, &cart);
}

void CheckoutViewController::completedButtonClick()
{
    if (platform::NavigationController *navigation = navigationController())
        navigation->popToRootViewController(false);
}

void CheckoutViewController::offerRetry(std::function<void()> retry)
{
    auto *alert = new AlertController(Strings::localized(u"error"_s), Strings::localized(u"no_connection"_s));
    // Both actions run later, on a press; the guarded pointer keeps them away from a destroyed
    // screen.
    QPointer<CheckoutViewController> screen = this;
    alert->addAction({Strings::localized(u"retry"_s), AlertController::Action::Style::Default, [screen, retry] {
                          if (screen)
                              retry();
                      }});
    alert->addAction({Strings::localized(u"cancel"_s), AlertController::Action::Style::Cancel, [screen] {
                          // Cancel leaves the checkout by popping this screen.
                          if (screen && screen->navigationController())
                              screen->navigationController()->popViewController(true);
                      }});
    present(alert, true);
}
