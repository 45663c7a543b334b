#include "articles/web/DetailPage.h"

#include "articles/web/ArticleWebView.h"
#include "listkit/DetailHeader.h"
#include "listkit/ImageView.h"
#include "listkit/PlainTextLabel.h"
#include "listkit/PostCellLarge.h"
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
    , m_view(new QWidget)
    , m_header(new DetailHeader(screen))
{
    m_view->setAutoFillBackground(true);
    QPalette palette = m_view->palette();
    palette.setColor(QPalette::Window, Qt::white);
    m_view->setPalette(palette);
    auto *rootLayout = new QVBoxLayout(m_view);
    rootLayout->setContentsMargins(0, 0, 0, 0);

    m_scrollView = new QScrollArea(m_view);
    m_scrollView->setFrameShape(QFrame::NoFrame);
    m_scrollView->setWidgetResizable(true);
    m_scrollView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scrollView->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    rootLayout->addWidget(m_scrollView);

    auto *content = new QWidget;
    content->setPalette(palette);
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 16);
    column->setSpacing(8);

    column->addWidget(m_header->spacer());
    if (options.overPicture) {
        auto *pictureArea = new QWidget;
        auto *overlay = new QGridLayout(pictureArea);
        overlay->setContentsMargins(0, 0, 0, 0);
        overlay->addWidget(m_header->imageView(), 0, 0);
        overlay->addWidget(options.overPicture, 0, 0, Qt::AlignCenter);
        column->addWidget(pictureArea);
    } else {
        column->addWidget(m_header->imageView());
    }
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
    m_relatedCollection->setFixedHeight(options.relatedStripHeight);
    column->addWidget(m_relatedCollection);
    column->addStretch();

    m_scrollView->setWidget(content);
}

void DetailPage::setUpRelatedStrip(platform::CollectionViewDataSource *dataSource,
                                   platform::CollectionViewDelegate *delegate)
{
    m_relatedCollection->setDataSource(dataSource);
    m_relatedCollection->setDelegate(delegate);
    m_relatedCollection->registerCell(PostCellLarge::identifier, [] { return new PostCellLarge; });
    platform::CollectionViewFlowLayout &strip = m_relatedCollection->collectionViewLayout();
    strip.setScrollDirection(platform::CollectionViewFlowLayout::ScrollDirection::Horizontal);
    strip.setSectionInsetReference(platform::CollectionViewFlowLayout::SectionInsetReference::FromSafeArea);
    strip.setSectionInset(QMargins(stripInset, stripInset, stripInset, stripInset));
}

void DetailPage::hideRelated()
{
    m_relatedCollection->hide();
    m_relatedLabel->hide();
    m_relatedCollection->setFixedHeight(0);
}
