#pragma once

#include "platform/web/WebView.h"

#include <QTimer>
#include <functional>

// The article body of a detail screen: HTML in the article template with the packaged style
// sheet, as tall as its content (the screen's own scroll area scrolls the whole page). A tapped
// link goes to the link handler; the article itself stays where it is. Links inside the
// article's frames (an embedded player or map) go there too, unless they navigate in place. A new
// width rewraps the text, so the height is measured again whenever the width changes.
class ArticleWebView : public platform::WebView
{
    Q_OBJECT

public:
    explicit ArticleWebView(QWidget *parent = nullptr);

    // Shows body; the article stays empty when the style sheet is missing.
    void loadArticle(const QString &body);
    // Shows text as it is, markup and all, keeping its line breaks.
    void loadPlainText(const QString &text);
    void setLinkHandler(std::function<void(const QUrl &url)> handler) { m_linkHandler = std::move(handler); }
    void setFrameLinksNavigateInPlace(bool inPlace) { m_frameLinksNavigateInPlace = inPlace; }

protected:
    bool viewportEvent(QEvent *event) override;

private:
    // Takes the height of the page's content at the view's current width; a page that reports
    // none keeps the old one.
    void fitHeightToContent();

    std::function<void(const QUrl &url)> m_linkHandler;
    bool m_loaded = false;
    bool m_frameLinksNavigateInPlace = false;
    int m_remeasures = 0;
    // Asks again while the page has not yet been laid out at the view's width.
    QTimer m_remeasureTimer;
};
