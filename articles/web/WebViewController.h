#pragma once

#include "listkit/records/TabArguments.h"
#include "platform/ui/ViewController.h"
#include "platform/web/WebNavigation.h"

#include <QPointer>
#include <QStringList>
#include <optional>

class NoConnectionView;
class ScrollingNavigationBar;

namespace platform {
class ActivityIndicatorView;
class BarButtonItem;
class NavigationController;
class RefreshControl;
class WebView;
} // namespace platform

// The in-app web page screen: a web address, a packaged local page or an HTML text, with back and
// forward buttons, pull-to-refresh, a spinner in the bar while a page loads, a loading cover until
// the first page is in, a panel with retry when a page cannot be loaded, the page's script panels,
// a bar that hides while the page scrolls, and a policy deciding which links leave the app.
class WebViewController : public platform::ViewController, public TabArguments
{
    Q_OBJECT

public:
    explicit WebViewController(QObject *parent = nullptr);
    ~WebViewController() override;

    // Set by the creator before the view loads. Only the first of params is read: the address, or
    // the base address of htmlString.
    QString htmlString;
    // No bar buttons and no pull-to-refresh.
    bool basicMode = false;

    platform::WebView *webView() const;
    platform::BarButtonItem *backButton() const;
    platform::BarButtonItem *forwardButton() const;
    platform::RefreshControl *refreshControl() const;
    platform::ActivityIndicatorView *loadingIndicator() const;
    QWidget *loadingCover() const;
    // The panel over the page while it says why nothing shows: a navigation that failed (with its
    // retry), or a first page that the arguments do not name (without). Over a page that showed, it
    // stands for the failed navigation, as a page of its own: back returns to the page under it.
    NoConnectionView *connectionView() const;

    void goBack();
    void goForward();
    void share();
    void handleRefresh();
    // The panel's retry: sends the failed navigation's request again, whatever the system says of
    // its network, which can be wrong (a local server, a VPN, a captive network).
    void updateForConnectivityFromScreen();

    bool goBackWithin() override;

protected:
    void loadView() override;
    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;
    void viewDidDisappear(bool animated) override;

private:
    ScrollingNavigationBar *scrollingBar() const;
    // The bar collapses as the reader scrolls the page on, while the screen is on top.
    void followPageWithBar();
    // The bar shows, and stays until the reader scrolls the page again.
    void stopFollowingPage();
    void showLoadingIndicator();
    void loadContent();
    // Asks for the failed navigation again: the content, when no page ever showed.
    void loadFailedNavigation();
    void showUnresolvedPage();
    void showConnectionView(const QString &textKey, bool retryable);
    void removeConnectionView();
    bool coversShownPage() const;
    void connectivityChanged(bool connected);
    void endLoading();
    void updateArrows();
    bool decidePolicy(const platform::NavigationAction &action);
    void installScriptPanels();
    void didCommitNavigation();
    void didFinishNavigation();
    void didFailProvisionalNavigation(const platform::WebLoadError &error);

    QPointer<platform::NavigationController> m_barStack;
    bool m_followsPage = false;
    // A page has been shown: a later failure leaves it, with its history, under the panel.
    bool m_pageShown = false;
    // The address of the latest navigation that failed before it showed.
    QUrl m_failedAddress;
    // A lost connection has been answered by asking once more, quietly, since a page last showed:
    // the next failure shows the panel, so that a server dropping every connection (whatever
    // address it sends the page on to) is not asked for ever.
    bool m_retriedQuietly = false;
    QPointer<platform::WebView> m_webView;
    QPointer<platform::BarButtonItem> m_backButton;
    QPointer<platform::BarButtonItem> m_forwardButton;
    QPointer<platform::ActivityIndicatorView> m_loadingIndicator;
    QPointer<QWidget> m_loadingCover;
    QPointer<platform::ActivityIndicatorView> m_coverSpinner;
    QPointer<platform::RefreshControl> m_refreshControl;
    QPointer<NoConnectionView> m_connectionView;
};
