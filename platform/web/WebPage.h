#pragma once

#include "platform/web/WebNavigation.h"

#include <QWebEnginePage>
#include <functional>
#include <optional>

class QEventLoop;

namespace platform {

// The engine page behind a WebView: asks the view's policy about each navigation and turns the
// engine's blocking script dialogs into the view's panel callbacks.
class WebPage : public QWebEnginePage
{
    Q_OBJECT

public:
    using PolicyDecider = std::function<bool(const NavigationAction &action)>;
    using AlertPanel = std::function<void(const QString &message, std::function<void()> done)>;
    using ConfirmPanel = std::function<void(const QString &message, std::function<void(bool accepted)> done)>;
    using PromptPanel = std::function<void(const QString &message, const QString &defaultText,
                                           std::function<void(std::optional<QString> answer)> done)>;

    // A page in the shared profile, or in profile when one is given.
    explicit WebPage(QObject *parent = nullptr, QWebEngineProfile *profile = nullptr);

    void setPolicyDecider(PolicyDecider decider) { m_decider = std::move(decider); }
    void setPanels(AlertPanel alert, ConfirmPanel confirm, PromptPanel prompt);

    // The next main-frame load is HTML the app handed over; it and its reloads need no policy.
    void expectOwnHtml() { m_ownHtmlPending = true; }

    // Deletes the page: at once, or, while one of its panels waits for an answer, right after that
    // wait, which ends now as if the panel had been cancelled. The engine runs beneath the wait and
    // still uses the page when it returns. Until then the page refuses every navigation and panel.
    void discard();

protected:
    bool acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame) override;
    void javaScriptAlert(const QUrl &securityOrigin, const QString &message) override;
    bool javaScriptConfirm(const QUrl &securityOrigin, const QString &message) override;
    bool javaScriptPrompt(const QUrl &securityOrigin, const QString &message, const QString &defaultText,
                          QString *result) override;

private:
    // Runs a panel and waits for its answer: the engine needs it before the page script goes on.
    void waitFor(const std::function<void(std::function<void()> finish)> &panel);

    PolicyDecider m_decider;
    AlertPanel m_alert;
    ConfirmPanel m_confirm;
    PromptPanel m_prompt;
    QEventLoop *m_panelWait = nullptr;
    bool m_discarded = false;
    bool m_ownHtmlPending = false;
    QUrl m_ownHtmlUrl;
};

} // namespace platform
