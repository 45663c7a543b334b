/*
 * Builds the product page's widgets once, in the constructor, and stacks them in the column of a
 * DetailPage frame under the header: name, rating row, price row, button row, the two HTML labels,
 * the related heading and strip, then a stretch. The make*Row helpers only arrange widgets already
 * created in the initialiser list, so they run in the body after it. The page is a QObject child
 * of the screen. The screen fills the widgets through the accessors and calls setUpRelatedStrip
 * and showRelated.
 */
#include "shop/screens/ProductDetailPage.h"

#include "articles/web/DetailPage.h"
#include "listkit/cells/ImageView.h"
#include "listkit/detail/DetailHeader.h"
#include "listkit/text/PlainTextLabel.h"
#include "platform/foundation/Strings.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/StarRatingView.h"
#include "platform/ui/ViewController.h"
#include "shop/screens/HtmlTextLabel.h"
#include "shop/screens/ProductCell.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {
// Side insets shared by the name, the rows, the HTML labels and the related heading, so their text
// starts at one left edge.
const QMargins textMargins(16, 0, 16, 0);
const QColor titleColour(0x1c, 0x1c, 0x1e);
const QColor lineColour(0x8e, 0x8e, 0x93);
// The platform's light grey: two thirds white.
const QColor lightGrey(0xaa, 0xaa, 0xaa);
const QColor savingColour(0xff, 0x3b, 0x30);
// The button keeps this size whatever the page's width.
const QSize addToCartSize(220, 46);
// Strip height while shown; showRelated sets it to 0 when hidden.
constexpr int relatedStripHeight = 250;
} // namespace

ProductDetailPage::ProductDetailPage(platform::ViewController *screen)
    : QObject(screen)
    , m_header(new DetailHeader(screen))
    , m_nameLabel(plainTextLabel(24, QFont::Bold, titleColour, textMargins))
    , m_ratingView(new platform::StarRatingView)
    , m_ratingLabel(plainTextLabel(14, QFont::Normal, lineColour))
    , m_priceLabel(plainTextLabel(22, QFont::Bold, titleColour))
    , m_retailPriceLabel(plainTextLabel(16, QFont::Normal, lightGrey))
    , m_percentOffLabel(plainTextLabel(16, QFont::Bold, savingColour))
    , m_addToCartButton(new QPushButton(platform::Strings::localized(u"add_to_cart"_s)))
    , m_descriptionLabel(new HtmlTextLabel)
    , m_detailsLabel(new HtmlTextLabel)
    , m_relatedLabel(plainTextLabel(18, QFont::Bold, titleColour, textMargins))
    , m_relatedCollection(new platform::CollectionView)
{
    // A product is shown whole: where the header's height is capped (a window wider than a phone's),
    // its picture fits within it, centred on the page, rather than being cropped to a strip.
    m_header->imageView()->setContentMode(platform::ImageView::ContentMode::ScaleAspectFit);
    // The frame provides the page's view, its scroll area and the column that takes every
    // following widget in top-to-bottom order.
    const DetailPage::Frame frame = DetailPage::makeFrame(m_header);
    m_view = frame.view;
    m_scrollView = frame.scrollView;
    QVBoxLayout *column = frame.column;
    column->addWidget(m_nameLabel);
    column->addLayout(makeRatingRow());
    column->addWidget(makePriceRow());
    column->addLayout(makeButtonRow());
    // Both HTML labels get the insets as contents margins, which HtmlTextLabel leaves out of the
    // width its text is laid out at.
    for (HtmlTextLabel *html : {m_descriptionLabel, m_detailsLabel}) {
        html->setContentsMargins(textMargins);
        column->addWidget(html);
    }
    m_relatedLabel->setText(platform::Strings::localized(u"related_products"_s));
    column->addWidget(m_relatedLabel);
    column->addWidget(m_relatedCollection);
    // The stretch takes spare height, so a short page keeps its content at the top.
    column->addStretch();
    // Hidden at zero height until related products arrive.
    showRelated(false);
}

QLayout *ProductDetailPage::makeRatingRow()
{
    auto *row = new QHBoxLayout;
    row->setContentsMargins(textMargins);
    row->setSpacing(8);
    row->addWidget(m_ratingView);
    // The rating count stays on one line beside the stars.
    m_ratingLabel->setWordWrap(false);
    row->addWidget(m_ratingLabel);
    row->addStretch();
    return row;
}

QLayout *ProductDetailPage::makeButtonRow()
{
    m_addToCartButton->setFixedSize(addToCartSize);
    m_addToCartButton->setCursor(Qt::PointingHandCursor);
    // Only the text is styled here; the controller gives the button its background with
    // applyGradientStyle.
    m_addToCartButton->setStyleSheet(u"QPushButton { color: white; font-weight: bold; font-size: 16px; }"_s);
    auto *row = new QHBoxLayout;
    // The side insets match the text, with 4 above and 8 below.
    row->setContentsMargins(textMargins.left(), 4, textMargins.right(), 8);
    row->addWidget(m_addToCartButton);
    row->addStretch();
    return row;
}

QWidget *ProductDetailPage::makePriceRow()
{
    // The strike-out lives in the font, so the regular price can be set as plain text.
    QFont struck = m_retailPriceLabel->font();
    struck.setStrikeOut(true);
    m_retailPriceLabel->setFont(struck);
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(textMargins);
    layout->setSpacing(10);
    for (QLabel *label : {m_priceLabel, m_retailPriceLabel, m_percentOffLabel}) {
        label->setWordWrap(false);
        // Bottom alignment lines up the 16-point labels with the foot of the 22-point price.
        layout->addWidget(label, 0, Qt::AlignBottom);
    }
    layout->addStretch();
    return row;
}

void ProductDetailPage::setUpRelatedStrip(platform::CollectionViewDataSource *dataSource,
                                          platform::CollectionViewDelegate *delegate)
{
    // Cells for the strip are made by this factory under the ProductCell identifier.
    DetailPage::setUpSidewaysStrip(m_relatedCollection, dataSource, delegate, ProductCell::identifier,
                                   [] { return new ProductCell; });
}

void ProductDetailPage::showRelated(bool shown)
{
    m_relatedLabel->setVisible(shown);
    m_relatedCollection->setVisible(shown);
    // Hidden and at zero height, the strip reserves no room in the column.
    m_relatedCollection->setFixedHeight(shown ? relatedStripHeight : 0);
}
