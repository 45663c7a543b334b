#pragma once

#include "platform/web/WebNavigation.h"
#include "platform/web/WebPage.h"

#include <QAbstractScrollArea>
#include <QNetworkCookie>
#include <QPointF>
#include <QPointer>
#include <QVariant>
#include <functional>

class QWebEngineCookieStore;
class QWebEngineLoadingInfo;
class QWebEngineNewWindowRequest;
class QWebEngineProfile;
class QWebEngineView;

namespace platform {

// A web page view in the app's hardened profile. The screen that owns it sets the navigation
// policy and the script panels and follows the navigation events:
//   navigationCommitted - the new page replaced the old one (its history entry exists);
//   navigationFinished  - the page's load is over: it loaded, or it failed once the page showed
//                         (the page a server sent with an error status, a body cut short);
//   provisionalNavigationFailed - the load failed before anything of the new page showed. Error
//                         pages are off, so the engine drops such a navigation as if cancelled:
//                         the page that showed stays, and so does its history.
// Navigations the policy cancels report nothing. Pages never open windows: a request for one is
// only reported through newWindowRequested.
// The view is a scroll area whose (hidden) vertical scroll bar follows the page, so that a hiding
// navigation bar and pull-to-refresh can follow it like any list.
class WebView : public QAbstractScrollArea
{
    Q_OBJECT

public:
    enum class ScriptFrames { MainFrameOnly, AllFrames };

    // A view in the shared profile, or in profile when one is given; a profile without a parent
    // becomes the view's. The page always goes before its profile.
    explicit WebView(QWidget *parent = nullptr, QWebEngineProfile *profile = nullptr);
    ~WebView() override;

    // Web and file addresses only; anything else is ignored.
    void load(const QUrl &url);
    // A web address only, once cookies are in the view's store for that address's host alone: the
    // engine then sends them there and nowhere else, redirects included.
    void load(const QUrl &url, const QList<QNetworkCookie> &cookies);
    // Shows html; relative addresses in it resolve against baseUrl when that is a web address.
    void loadHtml(const QString &html, const QUrl &baseUrl = {});

    // Decides each navigation the page makes (links, redirects, scripts, history). Without a
    // policy every navigation goes ahead. The app's own HTML and its reloads are not asked about.
    void setNavigationPolicy(WebPage::PolicyDecider decider);
    void setScriptPanels(WebPage::AlertPanel alert, WebPage::ConfirmPanel confirm, WebPage::PromptPanel prompt);

    // Runs source in every page from now on, once its document has been parsed, apart from the
    // page's own scripts.
    void addUserScript(const QString &source, ScriptFrames frames);
    // The cookies of the view's profile.
    QWebEngineCookieStore *cookieStore() const;

    // Runs script in the page; done gets its result (invalid when it has none) unless context is gone.
    void evaluateJavaScript(const QString &script, QObject *context, std::function<void(const QVariant &)> done);

    bool canGoBack() const;
    bool canGoForward() const;
    void goBack();
    void goForward();
    void reload();
    QUrl url() const;

    QPointF scrollPosition() const;
    // Off: the page does not scroll by itself and shows no scroll bar; wheel turns go to the
    // enclosing scroll area.
    void setScrollEnabled(bool enabled);

    // The widget that receives the page's mouse and key input.
    QWidget *inputWidget() const;

Q_SIGNALS:
    void navigationCommitted();
    void navigationFinished();
    void provisionalNavigationFailed(const platform::WebLoadError &error);
    void newWindowRequested(const platform::NavigationAction &action);
    void scrollPositionChanged(const QPointF &position);
    // The reader turned a wheel, pressed or typed in the page (as opposed to the page moving itself).
    void readerInput();

protected:
    // For views that give their page more (scripts, a web channel).
    WebPage *page() const { return m_page; }

    bool eventFilter(QObject *watched, QEvent *event) override;
    bool viewportEvent(QEvent *event) override;

private:
    struct HistoryState
    {
        int count = 0;
        int index = -1;
        QUrl url;
        bool operator==(const HistoryState &) const = default;
    };
    HistoryState historyState() const;
    void onLoadingChanged(const QWebEngineLoadingInfo &info);
    void onNewWindowRequested(QWebEngineNewWindowRequest &request);
    void noteCommitIfHistoryMoved();
    void commit();
    bool forwardWheelToScrollArea(QEvent *event);
    void followPageScroll();
    void scrollPageTo(int y);

    QWebEngineView *m_view = nullptr;
    WebPage *m_page = nullptr;
    bool m_loading = false;
    bool m_committed = false;
    bool m_scrollEnabled = true;
    bool m_followingPage = false;
    // The history when the load started or its latest navigation committed: a page may start the
    // next navigation (a form sent by script) before its own load has finished.
    HistoryState m_historySeen;
};

} // namespace platform
