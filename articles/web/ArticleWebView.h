#pragma once

#include "platform/ui/ViewController.h"
#include "platform/web/WebView.h"

#include <QPointer>
#include <QTimer>

// The article body of a detail screen: HTML in the article template with the packaged style
// sheet, as tall as its content (the screen's own scroll area scrolls the whole page). A tapped
// link opens through the app's link opener, as on every screen that shows article text; the
// article itself stays where it is. Links inside the article's frames (an embedded player or map)
// open so too, unless they navigate in place. A new width rewraps the text, so the height is
// measured again whenever the width changes.
class ArticleWebView : public platform::WebView
{
    Q_OBJECT

public:
    explicit ArticleWebView(QWidget *parent = nullptr);

    // Shows body; the article stays empty when the style sheet is missing.
    void loadArticle(const QString &body);
    // Shows text as it is, markup and all, keeping its line breaks.
    void loadPlainText(const QString &text);
    // Tapped links open on the navigation stack of screen, the screen that shows the article.
    void openLinksFrom(platform::ViewController *screen) { m_linkScreen = screen; }
    void setFrameLinksNavigateInPlace(bool inPlace) { m_frameLinksNavigateInPlace = inPlace; }

protected:
    bool viewportEvent(QEvent *event) override;

private:
    // Takes the height of the page's content at the view's current width; a page that reports
    // none keeps the old one.
    void fitHeightToContent();

    QPointer<platform::ViewController> m_linkScreen;
    bool m_loaded = false;
    bool m_frameLinksNavigateInPlace = false;
    int m_remeasures = 0;
    // Asks again while the page has not yet been laid out at the view's width.
    QTimer m_remeasureTimer;
};
