#include "platform/web/WebView.h"

#include "platform/foundation/UrlPolicy.h"
#include "platform/web/CookieHandover.h"

#include <QAbstractScrollArea>
#include <QAction>
#include <QApplication>
#include <QChildEvent>
#include <QScrollBar>
#include <QWebEngineHistory>
#include <QWebEngineLoadingInfo>
#include <QWebEngineNewWindowRequest>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineSettings>
#include <QWebEngineView>
#include <QWheelEvent>

namespace platform {

namespace {
constexpr int abortedEngineError = -3; // a navigation replaced or cancelled, not a failure
}

WebView::WebView(QWidget *parent, QWebEngineProfile *profile)
    : QAbstractScrollArea(parent)
{
    if (profile && !profile->parent())
        profile->setParent(this);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_view = new QWebEngineView;
    m_page = new WebPage(m_view, profile);
    m_view->setPage(m_page);
    m_view->setContextMenuPolicy(Qt::NoContextMenu);
    setViewport(m_view);

    m_view->installEventFilter(this);
    for (QObject *child : m_view->children()) {
        if (child->isWidgetType())
            child->installEventFilter(this);
    }

    connect(m_page, &QWebEnginePage::loadingChanged, this, &WebView::onLoadingChanged);
    connect(m_page, &QWebEnginePage::newWindowRequested, this, &WebView::onNewWindowRequested);
    connect(m_page, &QWebEnginePage::scrollPositionChanged, this, &WebView::scrollPositionChanged);
    connect(m_page, &QWebEnginePage::scrollPositionChanged, this, &WebView::followPageScroll);
    connect(m_page, &QWebEnginePage::contentsSizeChanged, this, &WebView::followPageScroll);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, &WebView::scrollPageTo);
    // The history moves when a navigation commits; any of these may be the first to see it.
    connect(m_page, &QWebEnginePage::loadProgress, this, &WebView::noteCommitIfHistoryMoved);
    connect(m_page, &QWebEnginePage::titleChanged, this, &WebView::noteCommitIfHistoryMoved);
    connect(m_page, &QWebEnginePage::urlChanged, this, &WebView::noteCommitIfHistoryMoved);
    connect(m_page->action(QWebEnginePage::Back), &QAction::changed, this, &WebView::noteCommitIfHistoryMoved);
    connect(m_page->action(QWebEnginePage::Forward), &QAction::changed, this, &WebView::noteCommitIfHistoryMoved);
}

WebView::~WebView()
{
    // The page may outlive the view for as long as a panel of it is open; it tells the view no more.
    m_page->disconnect(this);
    m_page->action(QWebEnginePage::Back)->disconnect(this);
    m_page->action(QWebEnginePage::Forward)->disconnect(this);
    // A page outliving its profile would use the engine's state of a profile that is gone: a
    // profile this view owns goes with the page, after it.
    if (m_page->profile()->parent() == this)
        m_page->profile()->setParent(m_page);
    m_page->discard();
}

void WebView::load(const QUrl &url)
{
    // Script and data addresses would run or show content that never passed a navigation check.
    if (UrlPolicy::isWebUrl(url) || url.isLocalFile())
        m_page->load(url);
}

void WebView::load(const QUrl &url, const QList<QNetworkCookie> &cookies)
{
    if (!UrlPolicy::isWebUrl(url))
        return;
    auto *handover = new CookieHandover(cookieStore(), url, cookies, this);
    connect(handover, &CookieHandover::settled, this, [this, url, handover] {
        handover->deleteLater();
        m_page->load(url);
    });
    handover->start();
}

void WebView::loadHtml(const QString &html, const QUrl &baseUrl)
{
    m_page->expectOwnHtml();
    m_page->setHtml(html, UrlPolicy::isWebUrl(baseUrl) ? baseUrl : QUrl());
}

void WebView::setNavigationPolicy(WebPage::PolicyDecider decider)
{
    m_page->setPolicyDecider(std::move(decider));
}

void WebView::setScriptPanels(WebPage::AlertPanel alert, WebPage::ConfirmPanel confirm, WebPage::PromptPanel prompt)
{
    m_page->setPanels(std::move(alert), std::move(confirm), std::move(prompt));
}

void WebView::addUserScript(const QString &source, ScriptFrames frames)
{
    QWebEngineScript script;
    script.setSourceCode(source);
    script.setInjectionPoint(QWebEngineScript::DocumentReady);
    script.setWorldId(QWebEngineScript::ApplicationWorld);
    script.setRunsOnSubFrames(frames == ScriptFrames::AllFrames);
    m_page->scripts().insert(script);
}

QWebEngineCookieStore *WebView::cookieStore() const
{
    return m_page->profile()->cookieStore();
}

void WebView::evaluateJavaScript(const QString &script, QObject *context, std::function<void(const QVariant &)> done)
{
    QPointer<QObject> guard(context);
    m_page->runJavaScript(script, QWebEngineScript::ApplicationWorld,
                          [guard, done = std::move(done)](const QVariant &result) {
                              if (guard && done)
                                  done(result);
                          });
}

bool WebView::canGoBack() const
{
    return m_page->history()->canGoBack();
}

bool WebView::canGoForward() const
{
    return m_page->history()->canGoForward();
}

void WebView::goBack()
{
    m_page->history()->back();
}

void WebView::goForward()
{
    m_page->history()->forward();
}

void WebView::reload()
{
    m_page->triggerAction(QWebEnginePage::Reload);
}

QUrl WebView::url() const
{
    // Before anything committed the engine reports an empty or blank address.
    const QUrl current = m_page->url();
    return current.toString() == u"about:blank" ? QUrl() : current;
}

QPointF WebView::scrollPosition() const
{
    return m_page->scrollPosition();
}

void WebView::setScrollEnabled(bool enabled)
{
    m_scrollEnabled = enabled;
    // A page that never scrolls shows no scroll bar: one would take width from its text.
    m_page->settings()->setAttribute(QWebEngineSettings::ShowScrollBars, enabled);
}

QWidget *WebView::inputWidget() const
{
    return m_view->focusProxy() ? m_view->focusProxy() : m_view;
}

WebView::HistoryState WebView::historyState() const
{
    const QWebEngineHistory *history = m_page->history();
    return {history->count(), history->currentItemIndex(), history->currentItem().url()};
}

void WebView::onLoadingChanged(const QWebEngineLoadingInfo &info)
{
    switch (info.status()) {
    case QWebEngineLoadingInfo::LoadStartedStatus:
        m_loading = true;
        m_committed = false;
        m_historySeen = historyState();
        break;
    case QWebEngineLoadingInfo::LoadSucceededStatus:
        // A reload keeps the history as it was: its commit shows only here.
        if (!m_committed)
            commit();
        m_loading = false;
        Q_EMIT navigationFinished();
        break;
    case QWebEngineLoadingInfo::LoadFailedStatus: {
        m_loading = false;
        if (info.errorCode() == abortedEngineError)
            break;
        if (m_committed) {
            // The page shows what arrived: the page a server sent with its error status, or a
            // body cut short. Its load is over all the same.
            Q_EMIT navigationFinished();
            break;
        }
        WebLoadError error;
        error.code = WebLoadError::codeForEngineError(info.errorCode());
        error.description = info.errorString();
        error.url = info.url();
        Q_EMIT provisionalNavigationFailed(error);
        break;
    }
    case QWebEngineLoadingInfo::LoadStoppedStatus:
        m_loading = false;
        break;
    }
}

void WebView::onNewWindowRequested(QWebEngineNewWindowRequest &request)
{
    NavigationAction action;
    action.url = request.requestedUrl();
    action.type = request.isUserInitiated() ? NavigationAction::Type::LinkActivated : NavigationAction::Type::Other;
    action.isMainFrame = true;
    Q_EMIT newWindowRequested(action);
}

void WebView::noteCommitIfHistoryMoved()
{
    // The history can move before the page reports its new address (a form sent from a loaded
    // page): the commit waits for the address, so that those who read url() then see the new page.
    const HistoryState now = historyState();
    if (m_loading && now != m_historySeen && m_page->url() == now.url)
        commit();
}

void WebView::commit()
{
    m_committed = true;
    m_historySeen = historyState();
    Q_EMIT navigationCommitted();
}

bool WebView::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_view && event->type() == QEvent::ChildAdded) {
        // The engine adds its input widget late; it needs the same filtering.
        QObject *child = static_cast<QChildEvent *>(event)->child();
        if (child->isWidgetType())
            child->installEventFilter(this);
        return false;
    }
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::KeyPress:
    case QEvent::TouchBegin:
        Q_EMIT readerInput();
        return false;
    case QEvent::NativeGesture:
        return true; // pinch zoom stays off
    case QEvent::Wheel: {
        const auto *wheel = static_cast<QWheelEvent *>(event);
        if (wheel->modifiers() & Qt::ControlModifier)
            return true; // so does wheel zoom
        Q_EMIT readerInput();
        if (!m_scrollEnabled)
            return forwardWheelToScrollArea(event);
        // A pull past the top is the scroll area's (pull-to-refresh), not the page's.
        if (watched != viewport() && wheel->angleDelta().y() > 0 && verticalScrollBar()->value() == 0) {
            QWheelEvent pull(viewport()->mapFromGlobal(wheel->globalPosition()), wheel->globalPosition(),
                             wheel->pixelDelta(), wheel->angleDelta(), wheel->buttons(), wheel->modifiers(),
                             wheel->phase(), wheel->inverted());
            QApplication::sendEvent(viewport(), &pull);
        }
        return false;
    }
    default:
        return false;
    }
}

void WebView::followPageScroll()
{
    const int visibleHeight = viewport()->height();
    const int contentHeight = int(m_page->contentsSize().height());
    m_followingPage = true;
    verticalScrollBar()->setPageStep(visibleHeight);
    verticalScrollBar()->setRange(0, qMax(0, contentHeight - visibleHeight));
    verticalScrollBar()->setValue(int(m_page->scrollPosition().y()));
    m_followingPage = false;
}

void WebView::scrollPageTo(int y)
{
    if (m_followingPage)
        return;
    m_page->runJavaScript(QStringLiteral("window.scrollTo(window.scrollX, %1)").arg(y),
                          QWebEngineScript::ApplicationWorld);
}

bool WebView::viewportEvent(QEvent *event)
{
    // The page draws and handles input itself; the scroll area only keeps the viewport placed.
    if (event->type() == QEvent::Resize)
        followPageScroll();
    return false;
}

bool WebView::forwardWheelToScrollArea(QEvent *event)
{
    QWidget *ancestor = parentWidget();
    while (ancestor && !qobject_cast<QAbstractScrollArea *>(ancestor))
        ancestor = ancestor->parentWidget();
    auto *area = qobject_cast<QAbstractScrollArea *>(ancestor);
    if (!area)
        return true;
    const auto *wheel = static_cast<QWheelEvent *>(event);
    QWidget *viewport = area->viewport();
    const QPointF position = viewport->mapFromGlobal(wheel->globalPosition());
    QWheelEvent forwarded(position, wheel->globalPosition(), wheel->pixelDelta(), wheel->angleDelta(), wheel->buttons(),
                          wheel->modifiers(), wheel->phase(), wheel->inverted());
    QApplication::sendEvent(viewport, &forwarded);
    return true;
}

} // namespace platform
