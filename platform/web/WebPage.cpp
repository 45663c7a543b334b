/*
 * Passes the engine's navigations through the app's policy and turns the engine's blocking script
 * dialogs into panel callbacks, running a nested event loop until the answer comes. An HTML load
 * announced by expectOwnHtml, and its reloads and back-forward visits, pass without the policy.
 * discard deletes the page at once, or ends a running wait and leaves the deletion to the end of
 * waitFor.
 */
#include "platform/web/WebPage.h"

#include "platform/web/WebProfile.h"

#include <QEventLoop>
#include <QPointer>
#include <memory>

namespace platform {

WebPage::WebPage(QObject *parent, QWebEngineProfile *profile)
    : QWebEnginePage(profile ? profile : WebProfile::shared(), parent)
{
}

void WebPage::setPanels(AlertPanel alert, ConfirmPanel confirm, PromptPanel prompt)
{
    m_alert = std::move(alert);
    m_confirm = std::move(confirm);
    m_prompt = std::move(prompt);
}

bool WebPage::acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame)
{
    if (isMainFrame && url.scheme() == u"data") {
        // setHtml arrives as a typed data navigation; only the first after expectOwnHtml passes,
        // and its address is kept for reloads.
        if (m_ownHtmlPending && type == NavigationTypeTyped) {
            m_ownHtmlPending = false;
            m_ownHtmlUrl = url;
            return true;
        }
        if (url == m_ownHtmlUrl && (type == NavigationTypeReload || type == NavigationTypeBackForward))
            return true;
    }
    NavigationAction action;
    action.url = url;
    action.type = type == NavigationTypeLinkClicked ? NavigationAction::Type::LinkActivated
                                                    : NavigationAction::Type::Other;
    action.isMainFrame = isMainFrame;
    // With no decider every navigation is allowed.
    const bool allowed = !m_decider || m_decider(action);
    // The engine would hand an allowed address of another scheme (mail, phone, app links) to
    // the system itself; only the screens' policies may do that, through the external opener.
    static const QStringList loadableSchemes{QStringLiteral("http"), QStringLiteral("https"), QStringLiteral("file"),
                                             QStringLiteral("data"), QStringLiteral("about"), QStringLiteral("blob")};
    // For example, a mailto link that the decider allows is still refused here.
    return allowed && loadableSchemes.contains(url.scheme());
}

void WebPage::discard()
{
    if (!m_panelWait) {
        delete this;
        return;
    }
    m_discarded = true;
    // Whoever owned the page is going: nothing of theirs may be called any more.
    setParent(nullptr);
    m_decider = [](const NavigationAction &) { return false; };
    m_alert = {};
    m_confirm = {};
    m_prompt = {};
    // Quitting makes waitFor return; it sees m_discarded and deletes the page.
    m_panelWait->quit();
}

void WebPage::waitFor(const std::function<void(std::function<void()> finish)> &panel)
{
    QEventLoop loop;
    // The flag is shared because the panel may call finish at once, before the loop runs, where
    // quit would do nothing. The guard makes a later call do nothing once the loop is gone.
    auto finished = std::make_shared<bool>(false);
    QPointer<QEventLoop> guard(&loop);
    panel([finished, guard] {
        *finished = true;
        if (guard)
            guard->quit();
    });
    if (*finished)
        return;
    // The page's script waits for the answer, so a page has one panel open at most.
    m_panelWait = &loop;
    loop.exec();
    m_panelWait = nullptr;
    if (m_discarded)
        deleteLater();
}

void WebPage::javaScriptAlert(const QUrl &securityOrigin, const QString &message)
{
    Q_UNUSED(securityOrigin)
    if (!m_alert)
        return;
    waitFor([&](std::function<void()> finish) { m_alert(message, std::move(finish)); });
}

bool WebPage::javaScriptConfirm(const QUrl &securityOrigin, const QString &message)
{
    Q_UNUSED(securityOrigin)
    if (!m_confirm)
        return false;
    // It starts false, so a wait ended by discard answers as cancelled.
    auto accepted = std::make_shared<bool>(false);
    waitFor([&](std::function<void()> finish) {
        m_confirm(message, [accepted, finish](bool answer) {
            *accepted = answer;
            finish();
        });
    });
    return *accepted;
}

bool WebPage::javaScriptPrompt(const QUrl &securityOrigin, const QString &message, const QString &defaultText,
                               QString *result)
{
    Q_UNUSED(securityOrigin)
    if (!m_prompt)
        return false;
    auto answer = std::make_shared<std::optional<QString>>();
    waitFor([&](std::function<void()> finish) {
        m_prompt(message, defaultText, [answer, finish](std::optional<QString> text) {
            *answer = std::move(text);
            finish();
        });
    });
    // An empty answer means the prompt was cancelled: false, and result is left untouched.
    if (!answer->has_value())
        return false;
    if (result)
        *result = **answer;
    return true;
}

} // namespace platform
