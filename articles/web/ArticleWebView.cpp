#include "articles/web/ArticleWebView.h"

#include "articles/web/DetailHtmlTemplate.h"

using namespace Qt::StringLiterals;

namespace {
bool isNumber(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Double:
        return true;
    default:
        return false;
    }
}
} // namespace

ArticleWebView::ArticleWebView(QWidget *parent)
    : platform::WebView(parent)
{
    setFixedHeight(1);
    setScrollEnabled(false);
    setNavigationPolicy([this](const platform::NavigationAction &action) {
        if (action.type != platform::NavigationAction::Type::LinkActivated
            || (!action.isMainFrame && m_frameLinksNavigateInPlace))
            return true;
        if (m_linkHandler) {
            // Out of the engine's callback: the handler may push a screen.
            QMetaObject::invokeMethod(
                this, [this, url = action.url] { m_linkHandler(url); }, Qt::QueuedConnection);
        }
        return false;
    });
    connect(this, &platform::WebView::navigationFinished, this, &ArticleWebView::fitHeightToContent);
}

void ArticleWebView::loadArticle(const QString &body)
{
    if (const std::optional<QString> styleSheet = packagedStyleSheet())
        loadHtml(detailHtmlTemplate(*styleSheet, body));
}

void ArticleWebView::loadPlainText(const QString &text)
{
    QString escaped = text.toHtmlEscaped();
    escaped.replace("\r\n"_L1, "<br>"_L1).replace(u'\n', "<br>"_L1);
    loadArticle(escaped);
}

void ArticleWebView::fitHeightToContent()
{
    evaluateJavaScript(QStringLiteral("document.readyState"), this, [this](const QVariant &state) {
        if (!state.isValid())
            return;
        evaluateJavaScript(QStringLiteral("document.body.scrollHeight"), this, [this](const QVariant &height) {
            if (isNumber(height))
                setFixedHeight(qMax(1, int(height.toDouble())));
        });
    });
}
