/*
 * Builds a scrolling detail screen for one feed item: header image, title, date and article HTML,
 * stacked in that order. viewDidLoad reads item once, fills the labels, loads the article and
 * starts the header image download. Once the page has loaded, the web view's height is fixed to
 * its document's height, so the outer scroll area scrolls the whole page as one. Without an image
 * address the header hides and a spacer takes its place. Tapping the header opens the image in a
 * gallery.
 */
#include "articles/ItemDetailViewController.h"

#include "articles/DetailHtmlTemplate.h"
#include "articles/FeedItemDetail.h"
#include "listkit/FeedItemImageUrl.h"
#include "listkit/ImageView.h"
#include "listkit/PostCell.h"
#include "platform/foundation/Resources.h"
#include "platform/network/ImageLoader.h"
#include "platform/ui/Gallery.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/web/WebView.h"

#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// Space above the title without a header image outside a tab's navigation stack.
constexpr int plainTopSpace = 10;
// Seconds the downloaded header image takes to fade in over the placeholder.
constexpr double imageFadeSeconds = 0.3;

// Remote text: plain, wrapped, inset from the screen's edges.
QLabel *plainTextLabel(const QString &styleSheet)
{
    // Plain text, so remote titles are never read as rich text.
    auto *label = new QLabel;
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setStyleSheet(styleSheet);
    // 16 pixels left and right, 4 above and below.
    label->setContentsMargins(16, 4, 16, 4);
    return label;
}

} // namespace

ItemDetailViewController::ItemDetailViewController(QObject *parent)
    : platform::ViewController(parent)
{
}

void ItemDetailViewController::loadView()
{
    auto *root = new QWidget;
    auto *rootLayout = new QVBoxLayout(root);
    rootLayout->setContentsMargins(0, 0, 0, 0);

    m_scrollView = new QScrollArea;
    // The content follows the scroll area's width and horizontal scrolling is off, so the text
    // wraps to the screen.
    m_scrollView->setWidgetResizable(true);
    m_scrollView->setFrameShape(QFrame::NoFrame);
    m_scrollView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    rootLayout->addWidget(m_scrollView);

    auto *content = new QWidget;
    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    m_imageView = new ImageView;
    m_imageSpacer = new QWidget;
    m_nameLabel = plainTextLabel(QStringLiteral("font-size: 24px; font-weight: bold; color: black;"));
    m_subTitleLabel = plainTextLabel(QStringLiteral("font-size: 13px; color: gray;"));
    m_contentWebView = new platform::WebView;
    layout->addWidget(m_imageView);
    layout->addWidget(m_imageSpacer);
    layout->addWidget(m_nameLabel);
    layout->addWidget(m_subTitleLabel);
    layout->addWidget(m_contentWebView);
    // Keeps the content at the top when it is shorter than the screen.
    layout->addStretch();
    m_scrollView->setWidget(content);
    setView(root);
}

void ItemDetailViewController::viewDidLoad()
{
    platform::ViewController::viewDidLoad();
    // A missing item shows as an empty default item.
    const platform::FeedItem shown = item.value_or(platform::FeedItem());
    // Read once here; both the header and the spacer in viewDidLayoutSubviews decide by this
    // address.
    m_imageAddress = feedItemImageUrl(shown);

    m_nameLabel->setText(shown.title.value_or(QString()));
    // When the item has neither body text, the web view stays empty.
    if (const std::optional<QString> body = feedItemBodyHtml(shown))
        loadContentHtml(*body);
    m_subTitleLabel->setText(PostCell::itemDateText(shown));
    loadHeaderImage();

    // The recognizer belongs to this screen and watches the header image; a tap calls initGallery,
    // which does nothing without an address.
    auto *tap = new platform::TapGestureRecognizer(this);
    tap->attachTo(m_imageView);
    connect(tap, &platform::GestureRecognizer::actionTriggered, this, &ItemDetailViewController::initGallery);
}

void ItemDetailViewController::loadHeaderImage()
{
    if (!m_imageAddress) {
        m_imageView->hide();
        return;
    }
    // Shown while the real image downloads, drawn at its first listed size, or at 400 by 300 when
    // it lists none.
    const QIcon placeholder = platform::Resources::image(QStringLiteral("default_placeholder"));
    if (!placeholder.isNull())
        m_imageView->setImage(placeholder.pixmap(placeholder.availableSizes().value(0, QSize(400, 300))).toImage());
    m_imageView->updateAspectRatio();
    QPointer<ImageView> imageView = m_imageView;
    platform::ImageLoader::load(QUrl(*m_imageAddress), m_imageView, [imageView](const QImage &image) {
        // A failed download leaves the placeholder in place.
        if (!image.isNull())
            imageView->setImage(image, imageFadeSeconds);
        imageView->updateAspectRatio();
    });
}

void ItemDetailViewController::loadContentHtml(const QString &body)
{
    // Without the packaged style sheet the article is not loaded at all.
    const std::optional<QString> styleSheet = packagedStyleSheet();
    if (!styleSheet)
        return;
    // The web view does not scroll by itself; the outer scroll area moves it with the rest once
    // its height is fixed.
    m_contentWebView->setScrollEnabled(false);
    // The article stays put: a tapped link never replaces it.
    m_contentWebView->setNavigationPolicy([](const platform::NavigationAction &action) {
        return action.type != platform::NavigationAction::Type::LinkActivated;
    });
    // Every finished navigation measures the page again.
    connect(m_contentWebView, &platform::WebView::navigationFinished, this,
            &ItemDetailViewController::updateContentHeight);
    m_contentWebView->loadHtml(detailHtmlTemplate(*styleSheet, body));
}

void ItemDetailViewController::updateContentHeight()
{
    QPointer<platform::WebView> webView = m_contentWebView;
    // Two steps: readyState first, then the body's scrollHeight, and an invalid answer at the
    // first step stops there. The height is applied only when it is a positive integer; for
    // example, a scrollHeight of 1840 fixes the view at 1840 pixels.
    webView->evaluateJavaScript(QStringLiteral("document.readyState"), this, [this, webView](const QVariant &state) {
        if (!state.isValid() || !webView)
            return;
        webView->evaluateJavaScript(QStringLiteral("document.body.scrollHeight"), this,
                                    [webView](const QVariant &height) {
                                        bool isNumber = false;
                                        const int pixels = height.toInt(&isNumber);
                                        if (webView && isNumber && pixels > 0)
                                            webView->setFixedHeight(pixels);
                                    });
    });
}

int ItemDetailViewController::imageViewHeight() const
{
    // The same fixed 10 pixels in every case.
    return plainTopSpace;
}

void ItemDetailViewController::viewDidLayoutSubviews()
{
    platform::ViewController::viewDidLayoutSubviews();
    // Without a header image the content starts below the opaque bar.
    const bool showsImage = m_imageAddress.has_value();
    // The spacer shows only when there is no image address, and then gets its height from
    // imageViewHeight.
    m_imageSpacer->setVisible(!showsImage);
    if (!showsImage)
        m_imageSpacer->setFixedHeight(imageViewHeight());
}

void ItemDetailViewController::initGallery()
{
    if (m_imageAddress)
        platform::Gallery::present(this, new platform::Gallery({QUrl(*m_imageAddress)}));
}
