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
// the first page is in, a panel with retry when no connection or no page shows, the page's script
// panels, a bar that hides while the page scrolls, and a policy deciding which links leave the app.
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
    // The panel over the page while it says why nothing shows: no connection, or a first page that
    // could not load (with its retry) or that the arguments do not name (without).
    NoConnectionView *connectionView() const;

    void goBack();
    void goForward();
    void share();
    void handleRefresh();
    void updateForConnectivityFromScreen();

protected:
    void loadView() override;
    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;
    void viewDidDisappear(bool animated) override;

private:
    ScrollingNavigationBar *scrollingBar() const;
    // The bar collapses as the reader scrolls the page on, while the screen is on top.
    void followPageWithBar();
    void showLoadingIndicator();
    void loadContent();
    void showUnresolvedPage();
    void showConnectionView(const QString &textKey, bool retryable);
    void removeConnectionView();
    void endLoading();
    bool decidePolicy(const platform::NavigationAction &action);
    void installScriptPanels();
    void didCommitNavigation();
    void didFinishNavigation();
    void didFailProvisionalNavigation(const platform::WebLoadError &error);

    QPointer<platform::NavigationController> m_barStack;
    bool m_followsPage = false;
    // A page has been shown: a later failure leaves it in view, and retrying reloads it.
    bool m_pageShown = false;
    QPointer<platform::WebView> m_webView;
    QPointer<platform::BarButtonItem> m_backButton;
    QPointer<platform::BarButtonItem> m_forwardButton;
    QPointer<platform::ActivityIndicatorView> m_loadingIndicator;
    QPointer<QWidget> m_loadingCover;
    QPointer<platform::ActivityIndicatorView> m_coverSpinner;
    QPointer<platform::RefreshControl> m_refreshControl;
    QPointer<NoConnectionView> m_connectionView;
};
