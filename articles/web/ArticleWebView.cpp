#include "articles/web/ArticleWebView.h"

#include "app/LinkOpener.h"
#include "articles/web/DetailHtmlTemplate.h"
#include "platform/ui/ViewController.h"

#include <QResizeEvent>

using namespace Qt::StringLiterals;

namespace {

// The page runs in quirks mode, where the body's scroll height never falls below the view's own
// height: a marker after the content tells how tall the content itself is, so that a wider view
// also gets shorter. The marker has a height of its own, so that the last element's bottom margin
// stays above it, and clears any float. The page's width comes along, to tell a layout at the
// view's current width from one at an earlier width.
const QString contentSizeScript = uR"((function() {
  var body = document.body;
  if (!body) return null;
  var end = document.createElement('div');
  end.style.cssText = 'clear: both; height: 1px; margin: 0; padding: 0;';
  body.appendChild(end);
  var bottom = end.getBoundingClientRect().top + window.scrollY;
  end.remove();
  var style = getComputedStyle(body);
  return [window.innerWidth, Math.ceil(bottom + parseFloat(style.paddingBottom) + parseFloat(style.marginBottom))];
})())"_s;

constexpr int remeasureDelayMs = 50;
// About two seconds for the page to follow a new width.
constexpr int maxRemeasures = 40;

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
        // Out of the engine's callback: opening may push a screen or show an alert.
        QMetaObject::invokeMethod(
            this,
            [this, url = action.url] {
                if (m_linkScreen)
                    LinkOpener::openLink(url.toString(QUrl::FullyEncoded), m_linkScreen->navigationController());
            },
            Qt::QueuedConnection);
        return false;
    });
    m_remeasureTimer.setSingleShot(true);
    m_remeasureTimer.setInterval(remeasureDelayMs);
    connect(&m_remeasureTimer, &QTimer::timeout, this, &ArticleWebView::fitHeightToContent);
    connect(this, &platform::WebView::navigationFinished, this, [this] {
        m_loaded = true;
        m_remeasures = 0;
        fitHeightToContent();
    });
}

void ArticleWebView::loadArticle(const QString &body)
{
    if (const std::optional<QString> styleSheet = packagedStyleSheet())
        loadHtml(detailHtmlTemplate(*styleSheet, body));
}

bool ArticleWebView::viewportEvent(QEvent *event)
{
    const bool handled = platform::WebView::viewportEvent(event);
    if (event->type() == QEvent::Resize && m_loaded) {
        const auto *resize = static_cast<QResizeEvent *>(event);
        if (resize->size().width() != resize->oldSize().width()) {
            m_remeasures = 0;
            fitHeightToContent();
        }
    }
    return handled;
}

void ArticleWebView::loadPlainText(const QString &text)
{
    QString escaped = text.toHtmlEscaped();
    escaped.replace("\r\n"_L1, "<br>"_L1).replace(u'\n', "<br>"_L1);
    loadArticle(escaped);
}

void ArticleWebView::fitHeightToContent()
{
    evaluateJavaScript(contentSizeScript, this, [this](const QVariant &result) {
        const QVariantList size = result.toList();
        if (size.size() != 2 || !isNumber(size.at(0)) || !isNumber(size.at(1)))
            return;
        // The page follows a resize a little later: measured at another width, ask again.
        if (qAbs(size.at(0).toDouble() - viewport()->width()) > 1) {
            if (++m_remeasures <= maxRemeasures)
                m_remeasureTimer.start();
            return;
        }
        setFixedHeight(qMax(1, size.at(1).toInt()));
    });
}
