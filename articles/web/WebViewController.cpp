#include "articles/web/WebViewController.h"

#include "app/AppDelegate.h"
#include "app/config/Config.h"
#include "articles/web/NoConnectionView.h"
#include "articles/web/WebNavigationPolicy.h"
#include "articles/web/WebPageContent.h"
#include "listkit/list/ScrollingNavigationBar.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Resources.h"
#include "platform/foundation/Strings.h"
#include "platform/foundation/UrlPolicy.h"
#include "platform/network/Reachability.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/ActivitySheet.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/OpenExternally.h"
#include "platform/ui/RefreshControl.h"
#include "platform/web/WebView.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using platform::AlertController;
using platform::NavigationAction;
using platform::WebLoadError;

namespace {
QString fixedText(const char *text)
{
    // The script panels' button titles are fixed, not localized.
    return QString::fromLatin1(text);
}
} // namespace

WebViewController::WebViewController(QObject *parent)
    : ViewController(parent)
{
}

WebViewController::~WebViewController()
{
    // The bar owns the spinner once it has shown it; one it never took in is the screen's.
    delete m_loadingIndicator;
}

platform::WebView *WebViewController::webView() const
{
    return m_webView;
}

platform::BarButtonItem *WebViewController::backButton() const
{
    return m_backButton;
}

platform::BarButtonItem *WebViewController::forwardButton() const
{
    return m_forwardButton;
}

platform::RefreshControl *WebViewController::refreshControl() const
{
    return m_refreshControl;
}

platform::ActivityIndicatorView *WebViewController::loadingIndicator() const
{
    return m_loadingIndicator;
}

QWidget *WebViewController::loadingCover() const
{
    return m_loadingCover;
}

NoConnectionView *WebViewController::connectionView() const
{
    return m_connectionView;
}

void WebViewController::loadView()
{
    auto *root = new QWidget;
    auto *layout = new QVBoxLayout(root);
    layout->setContentsMargins(0, 0, 0, 0);
    m_webView = new platform::WebView(root);
    layout->addWidget(m_webView);

    m_loadingCover = new QWidget(root);
    m_loadingCover->setObjectName(QStringLiteral("loadingCover"));
    m_loadingCover->setAttribute(Qt::WA_StyledBackground);
    m_loadingCover->setStyleSheet(QStringLiteral("#loadingCover{background:white;}"));
    auto *coverLayout = new QVBoxLayout(m_loadingCover);
    m_coverSpinner = new platform::ActivityIndicatorView(m_loadingCover);
    m_coverSpinner->startAnimating();
    coverLayout->addWidget(m_coverSpinner, 0, Qt::AlignCenter);
    setView(root);
}

void WebViewController::viewDidLoad()
{
    showLoadingIndicator();

    m_webView->setNavigationPolicy([this](const NavigationAction &action) { return decidePolicy(action); });
    installScriptPanels();
    connect(m_webView, &platform::WebView::navigationCommitted, this, &WebViewController::didCommitNavigation);
    connect(m_webView, &platform::WebView::navigationFinished, this, &WebViewController::didFinishNavigation);
    connect(m_webView, &platform::WebView::provisionalNavigationFailed, this,
            &WebViewController::didFailProvisionalNavigation);
    // A page asking for a new window gets it in this view, through the same policy.
    connect(m_webView, &platform::WebView::newWindowRequested, this, [this](const NavigationAction &action) {
        if (decidePolicy(action))
            m_webView->load(action.url);
    });

    m_refreshControl = new platform::RefreshControl(m_webView);
    connect(m_refreshControl, &platform::RefreshControl::valueChanged, this, &WebViewController::handleRefresh);

    if (basicMode) {
        m_refreshControl->setEnabled(false);
    } else {
        m_backButton = new platform::BarButtonItem(platform::Resources::image(QStringLiteral("back")));
        m_forwardButton = new platform::BarButtonItem(platform::Resources::image(QStringLiteral("forward")));
        m_backButton->setEnabled(false);
        m_forwardButton->setEnabled(false);
        connect(m_backButton, &platform::BarButtonItem::triggered, this, &WebViewController::goBack);
        connect(m_forwardButton, &platform::BarButtonItem::triggered, this, &WebViewController::goForward);
        // The first right item stands outermost: forward at the right edge, back to its left.
        navigationItem()->setRightBarButtonItems({m_forwardButton, m_backButton});
    }

    loadContent();

    // Remembered: a pop takes the screen off its stack before it disappears.
    m_barStack = navigationController();
    // A page may open scrolled (to the anchor its address names): that is no reason to hide the
    // bar. It follows the reader's scrolling, from the reader's first touch of the page on.
    connect(m_webView, &platform::WebView::readerInput, this, &WebViewController::followPageWithBar);
}

ScrollingNavigationBar *WebViewController::scrollingBar() const
{
    return dynamic_cast<ScrollingNavigationBar *>(m_barStack.data());
}

void WebViewController::followPageWithBar()
{
    ScrollingNavigationBar *bar = scrollingBar();
    if (!bar || m_followsPage || m_barStack->topViewController() != this)
        return;
    ScrollingNavigationBar::FollowOptions options;
    options.delay = 50;
    bar->followScrollView(m_webView, options);
    m_followsPage = true;
}

void WebViewController::viewDidLayoutSubviews()
{
    const QRect area = view()->rect();
    if (m_loadingCover)
        m_loadingCover->setGeometry(area);
    if (m_connectionView)
        m_connectionView->setGeometry(area);
}

void WebViewController::stopFollowingPage()
{
    if (ScrollingNavigationBar *bar = scrollingBar(); bar && m_followsPage)
        bar->stopFollowingScrollView();
    m_followsPage = false;
}

void WebViewController::viewDidDisappear(bool animated)
{
    ViewController::viewDidDisappear(animated);
    // The screen shown now gets the bar back, also when this one was popped off.
    stopFollowingPage();
}

void WebViewController::showLoadingIndicator()
{
    if (!m_loadingIndicator)
        m_loadingIndicator = new platform::ActivityIndicatorView;
    m_loadingIndicator->startAnimating();
    navigationItem()->setTitleView(m_loadingIndicator);
}

void WebViewController::loadContent()
{
    const WebPageContent content = WebPageContent::resolve(params.value_or(QStringList()), htmlString);
    switch (content.kind) {
    case WebPageContent::Kind::Html:
        m_webView->loadHtml(content.html, content.url);
        break;
    case WebPageContent::Kind::Address:
        m_webView->load(content.url);
        break;
    case WebPageContent::Kind::Nothing:
        showUnresolvedPage();
        break;
    }
}

void WebViewController::loadFailedNavigation()
{
    if (m_pageShown)
        m_webView->load(m_failedAddress);
    else
        loadContent();
}

void WebViewController::showUnresolvedPage()
{
    platform::log(QStringLiteral("No page to show for %1")
                      .arg(platform::UrlPolicy::redacted(QUrl(params.value_or(QStringList()).value(0)))));
    // Nothing will load, so nothing may spin, and trying again would find nothing either.
    endLoading();
    showConnectionView(u"error_webview"_s, false);
}

void WebViewController::showConnectionView(const QString &textKey, bool retryable)
{
    if (!m_connectionView) {
        m_connectionView = new NoConnectionView(view());
        m_connectionView->setGeometry(view()->rect());
        connect(m_connectionView->retryButton(), &QPushButton::clicked, this,
                &WebViewController::updateForConnectivityFromScreen);
    }
    m_connectionView->label()->setText(platform::Strings::localized(textKey));
    m_connectionView->retryButton()->setVisible(retryable);
    m_connectionView->show();
    m_connectionView->raise();
    // The panel stands in for the page: a bar that the page's scrolling hid shows with it.
    stopFollowingPage();
    if (retryable) {
        connect(platform::Reachability::changes(), &platform::Reachability::connectedChanged, this,
                &WebViewController::connectivityChanged, Qt::UniqueConnection);
    }
    updateArrows();
}

void WebViewController::removeConnectionView()
{
    if (m_connectionView) {
        // Its own retry button may be what asked: it goes once that click is over.
        m_connectionView->hide();
        m_connectionView->deleteLater();
        m_connectionView = nullptr;
        updateArrows();
    }
}

bool WebViewController::coversShownPage() const
{
    return m_connectionView && m_pageShown;
}

void WebViewController::connectivityChanged(bool connected)
{
    // The network coming back is the one moment to try again for it, without being asked.
    if (connected && m_connectionView && !m_connectionView->retryButton()->isHidden())
        updateForConnectivityFromScreen();
}

bool WebViewController::decidePolicy(const NavigationAction &action)
{
    switch (WebNavigationPolicy::decide(action.url, Config::externalUrlFragments(), Config::disqusHost())) {
    case WebNavigationPolicy::Decision::Allow:
        return true;
    case WebNavigationPolicy::Decision::ReloadContent:
        // Signed in to the comments: show the screen's own page again instead of the service's.
        QMetaObject::invokeMethod(this, &WebViewController::loadContent, Qt::QueuedConnection);
        return false;
    case WebNavigationPolicy::Decision::OpenExternally:
        // Out of the engine's callback: the alert for an address nothing opens is a new screen.
        QMetaObject::invokeMethod(
            this, [this, url = action.url] { platform::openExternally(url, this); }, Qt::QueuedConnection);
        return false;
    case WebNavigationPolicy::Decision::Cancel:
        return false;
    }
    return false;
}

void WebViewController::installScriptPanels()
{
    QPointer<WebViewController> self(this);
    auto present = [self](AlertController *panel) {
        if (self)
            self->present(panel, true);
        else
            delete panel;
    };
    m_webView->setScriptPanels(
        [present](const QString &message, std::function<void()> done) {
            auto *panel = new AlertController(QString(), message, AlertController::Style::ActionSheet);
            panel->addAction({fixedText("OK"), AlertController::Action::Style::Default, done});
            present(panel);
        },
        [present](const QString &message, std::function<void(bool)> done) {
            auto *panel = new AlertController(QString(), message, AlertController::Style::ActionSheet);
            panel->addAction({fixedText("OK"), AlertController::Action::Style::Default, [done] { done(true); }});
            panel->addAction({fixedText("Cancel"), AlertController::Action::Style::Default, [done] { done(false); }});
            present(panel);
        },
        [present](const QString &message, const QString &defaultText,
                  std::function<void(std::optional<QString>)> done) {
            auto *panel = new AlertController(QString(), message, AlertController::Style::Alert);
            panel->addTextField(defaultText);
            QPointer<AlertController> guard(panel);
            panel->addAction({fixedText("OK"), AlertController::Action::Style::Default, [guard, done, defaultText] {
                                  const QString text = guard ? guard->textFieldTexts().value(0) : QString();
                                  done(text.isEmpty() ? defaultText : text);
                              }});
            panel->addAction(
                {fixedText("Cancel"), AlertController::Action::Style::Default, [done] { done(std::nullopt); }});
            present(panel);
        });
}

void WebViewController::didCommitNavigation()
{
    m_pageShown = true;
    m_retriedQuietly = false;
    if (!(m_refreshControl && m_refreshControl->isRefreshing()))
        showLoadingIndicator();
    // The first page of the screen is not an opportunity for an interstitial; every later one is.
    if (m_webView->canGoBack()) {
        if (AppDelegate *delegate = AppDelegate::shared())
            delegate->showInterstitialIfDue();
    }
}

void WebViewController::didFinishNavigation()
{
    // A page shows: whatever the panel said no longer holds.
    removeConnectionView();
    endLoading();
}

void WebViewController::endLoading()
{
    navigationItem()->setTitleView(nullptr);
    if (m_loadingIndicator)
        m_loadingIndicator->stopAnimating();
    m_loadingCover->hide();
    m_coverSpinner->stopAnimating();
    if (m_refreshControl && m_refreshControl->isRefreshing())
        m_refreshControl->endRefreshing();
    updateArrows();
}

void WebViewController::updateArrows()
{
    if (m_backButton)
        m_backButton->setEnabled(coversShownPage() || m_webView->canGoBack());
    if (m_forwardButton)
        m_forwardButton->setEnabled(m_webView->canGoForward());
}

void WebViewController::didFailProvisionalNavigation(const WebLoadError &error)
{
    const bool connectionFailed = error.code == WebLoadError::NotConnectedToInternet
                                  || error.code == WebLoadError::NetworkConnectionLost;
    const bool connected = platform::Reachability::connected();
    m_failedAddress = error.url;
    // A connection lost on a network the system calls up may be a moment's trouble: it is asked
    // for once more, quietly; failing again, it is a failure like any other.
    if (connectionFailed && connected && !m_retriedQuietly) {
        m_retriedQuietly = true;
        loadFailedNavigation();
        return;
    }
    if (!connectionFailed) {
        platform::log(platform::Strings::format(QStringLiteral("%@ code: %@"),
                                                {platform::Strings::localized(QStringLiteral("error_webview")),
                                                 error.description}));
    }
    // A failed navigation commits nothing (see WebView): the page that showed stays, with its
    // history, under the panel. Only a link the server refused while the system has a network
    // leaves it in view without one.
    endLoading();
    if (connectionFailed || !connected || !m_pageShown)
        showConnectionView(connected ? u"error_webview"_s : u"no_connection"_s, true);
}

void WebViewController::updateForConnectivityFromScreen()
{
    removeConnectionView();
    showLoadingIndicator();
    if (!m_pageShown) {
        // No page ever showed: the content loads anew under the cover, as it first did.
        m_loadingCover->show();
        m_loadingCover->raise();
        m_coverSpinner->startAnimating();
    }
    loadFailedNavigation();
}

void WebViewController::goBack()
{
    // Back from the panel of a failed navigation is the page that showed under it.
    if (coversShownPage())
        removeConnectionView();
    else
        m_webView->goBack();
}

bool WebViewController::goBackWithin()
{
    if (!m_webView || !(coversShownPage() || m_webView->canGoBack()))
        return false;
    goBack();
    return true;
}

void WebViewController::goForward()
{
    m_webView->goForward();
}

void WebViewController::handleRefresh()
{
    m_webView->reload();
}

void WebViewController::share()
{
    // Only a web address is worth sharing; HTML shown without a base has none.
    const QUrl current = m_webView ? m_webView->url() : QUrl();
    if (!platform::UrlPolicy::isWebUrl(current))
        return;
    platform::ActivitySheet::present(this, new platform::ActivitySheet({current.toString()}, {}));
}
