/*
 * Builds the widget tree of a detail screen with a related strip. makeFrame sets up a white view,
 * one scroll area and a column holding the header's spacer and picture. The constructor then
 * appends the title, subtitle, article view, related heading and strip in that order, and the
 * accessors hand these widgets to the screen that fills them. The strip gets its data source and
 * delegate later, through setUpRelatedStrip, and hideRelated takes it out of the page.
 */
#include "articles/web/DetailPage.h"

#include "articles/web/ArticleWebView.h"
#include "listkit/cells/ImageView.h"
#include "listkit/cells/PostCellLarge.h"
#include "listkit/detail/DetailHeader.h"
#include "listkit/text/PlainTextLabel.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/ViewController.h"

#include <QGridLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {
const QMargins labelMargins(16, 0, 16, 0);
const QColor titleColour(0x1c, 0x1c, 0x1e);
const QColor lineColour(0x8e, 0x8e, 0x93);
constexpr int stripInset = 10; // room above and below the items
} // namespace

DetailPage::DetailPage(platform::ViewController *screen, const Options &options)
    : QObject(screen)
    , m_header(new DetailHeader(screen))
{
    const Frame frame = makeFrame(m_header, options.overPicture);
    m_view = frame.view;
    m_scrollView = frame.scrollView;
    QWidget *content = m_scrollView->widget();
    QVBoxLayout *column = frame.column;
    m_nameLabel = plainTextLabel(24, QFont::Bold, titleColour, labelMargins);
    column->addWidget(m_nameLabel);
    m_subTitleLabel = plainTextLabel(14, QFont::Normal, lineColour, labelMargins);
    column->addWidget(m_subTitleLabel);
    m_contentWebView = new ArticleWebView(content);
    column->addWidget(m_contentWebView);
    m_relatedLabel = plainTextLabel(18, QFont::Bold, titleColour, labelMargins);
    m_relatedLabel->setText(options.relatedHeading);
    column->addWidget(m_relatedLabel);
    m_relatedCollection = new platform::CollectionView(content);
    // The strip's height is fixed from the options, and RelatedStrip derives its item size from
    // this height.
    m_relatedCollection->setFixedHeight(options.relatedStripHeight);
    column->addWidget(m_relatedCollection);
    // The stretch after the last widget keeps everything at the top when the content is shorter
    // than the scroll area.
    column->addStretch();
}

DetailPage::Frame DetailPage::makeFrame(DetailHeader *header, QWidget *overPicture)
{
    auto *view = new QWidget;
    view->setAutoFillBackground(true);
    QPalette palette = view->palette();
    palette.setColor(QPalette::Window, Qt::white);
    view->setPalette(palette);
    auto *rootLayout = new QVBoxLayout(view);
    rootLayout->setContentsMargins(0, 0, 0, 0);

    auto *scrollView = new QScrollArea(view);
    scrollView->setFrameShape(QFrame::NoFrame);
    // widgetResizable makes the content follow the scroll area's width, which is the width the
    // article view lays its text out at.
    scrollView->setWidgetResizable(true);
    scrollView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scrollView->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    rootLayout->addWidget(scrollView);

    auto *content = new QWidget;
    content->setPalette(palette);
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 16);
    column->setSpacing(8);

    column->addWidget(header->spacer());
    if (overPicture) {
        auto *pictureArea = new QWidget;
        // Both widgets share grid cell 0,0, so overPicture sits over the picture, centred on it,
        // instead of stacking below it.
        auto *overlay = new QGridLayout(pictureArea);
        overlay->setContentsMargins(0, 0, 0, 0);
        overlay->addWidget(header->imageView(), 0, 0);
        overlay->addWidget(overPicture, 0, 0, Qt::AlignCenter);
        column->addWidget(pictureArea);
    } else {
        column->addWidget(header->imageView());
    }
    scrollView->setWidget(content);
    return {view, scrollView, column};
}

void DetailPage::setUpSidewaysStrip(platform::CollectionView *strip, platform::CollectionViewDataSource *dataSource,
                                    platform::CollectionViewDelegate *delegate, const QString &cellIdentifier,
                                    std::function<platform::CollectionViewCell *()> makeCell)
{
    strip->setDataSource(dataSource);
    strip->setDelegate(delegate);
    strip->registerCell(cellIdentifier, std::move(makeCell));
    platform::CollectionViewFlowLayout &layout = strip->collectionViewLayout();
    layout.setScrollDirection(platform::CollectionViewFlowLayout::ScrollDirection::Horizontal);
    layout.setSectionInsetReference(platform::CollectionViewFlowLayout::SectionInsetReference::FromSafeArea);
    // With a 10-point inset on each side, a strip 200 high leaves 180 for its items, which is the
    // height RelatedStrip's sizeForItemAt gives them (strip height less 20).
    layout.setSectionInset(QMargins(stripInset, stripInset, stripInset, stripInset));
}

void DetailPage::setUpRelatedStrip(platform::CollectionViewDataSource *dataSource,
                                   platform::CollectionViewDelegate *delegate)
{
    // This registers PostCellLarge under its identifier, the kind that RelatedStrip's first
    // constructor dequeues; a source made with another identifier would find no registration here.
    setUpSidewaysStrip(m_relatedCollection, dataSource, delegate, PostCellLarge::identifier,
                       [] { return new PostCellLarge; });
}

void DetailPage::hideRelated()
{
    m_relatedCollection->hide();
    m_relatedLabel->hide();
    // The strip is given zero height as well as hidden, so anything sizing by its height, such as
    // RelatedStrip, gets qMax(0, 0 - 20) = 0 for its items.
    m_relatedCollection->setFixedHeight(0);
}
