#pragma once

#include "platform/ui/ViewController.h"

#include <QPointer>

class QPushButton;

namespace platform {
class WebView;
}

// The shop's own checkout page in a web view: the screen first hands the cart's lines to the site
// (CookieCart), then opens the checkout page with the site's cookies. When the site shows the page
// of a placed order, the screen says so and empties the app's cart. Payment happens on the site.
class CheckoutViewController : public platform::ViewController
{
    Q_OBJECT

public:
    // Gives every page a viewport of the device's width that does not zoom.
    static inline const QString pageScript = QStringLiteral(
        "var meta = document.createElement('meta');meta.name = 'viewport';meta.content = 'width=device-width, "
        "initial-scale=1.0, maximum-scale=1.0, user-scalable=no';var head = "
        "document.getElementsByTagName('head')[0];head.appendChild(meta);");

    explicit CheckoutViewController(QObject *parent = nullptr);

    platform::WebView *webView() const;
    QWidget *loadingView() const;
    QWidget *completedView() const;
    QPushButton *completedButton() const;

    // The replay's end: opens the checkout page, or offers to try again.
    void loadCheckout(bool success);

protected:
    void loadView() override;
    void viewDidLoad() override;

private:
    void startTransfer();
    void didFinishNavigation();
    void didCommitNavigation();
    void completedButtonClick();
    // The connection alert, whose "retry" runs retry and whose "cancel" goes back to the cart.
    void offerRetry(std::function<void()> retry);

    QPointer<platform::WebView> m_webView;
    QPointer<QWidget> m_loadingView;
    QPointer<QWidget> m_completedView;
    QPointer<QPushButton> m_completedButton;
    bool m_pageShown = false;
};
