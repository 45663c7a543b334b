#pragma once

#include <QObject>

class DetailHeader;
class HtmlTextLabel;
class QLabel;
class QLayout;
class QPushButton;
class QScrollArea;

namespace platform {
class CollectionView;
class CollectionViewDataSource;
class CollectionViewDelegate;
class StarRatingView;
class ViewController;
} // namespace platform

// The page of a product's detail screen, on white in one scroll area, top to bottom: the header
// (the product's picture under a transparent bar), the name, the stars and the number of ratings,
// the price with the regular price struck through and the saving beside it, the add-to-cart
// button, the description, the details, and a heading over a sideways strip of related products
// that shows once there are some. The screen makes it in loadView, shows its view and fills it.
class ProductDetailPage : public QObject
{
    Q_OBJECT

public:
    explicit ProductDetailPage(platform::ViewController *screen);

    QWidget *view() const { return m_view; }
    DetailHeader *header() const { return m_header; }
    QScrollArea *scrollView() const { return m_scrollView; }
    QLabel *nameLabel() const { return m_nameLabel; }
    platform::StarRatingView *ratingView() const { return m_ratingView; }
    QLabel *ratingLabel() const { return m_ratingLabel; }
    QLabel *priceLabel() const { return m_priceLabel; }
    QLabel *retailPriceLabel() const { return m_retailPriceLabel; }
    QLabel *percentOffLabel() const { return m_percentOffLabel; }
    QPushButton *addToCartButton() const { return m_addToCartButton; }
    HtmlTextLabel *descriptionLabel() const { return m_descriptionLabel; }
    HtmlTextLabel *detailsLabel() const { return m_detailsLabel; }
    QLabel *relatedLabel() const { return m_relatedLabel; }
    platform::CollectionView *relatedCollection() const { return m_relatedCollection; }

    // From the screen's viewDidLoad: the strip scrolls sideways through what source (a
    // RelatedStrip of products) serves, in "ProductCell" cells.
    template <typename Source>
    void setUpRelatedStrip(Source *source)
    {
        setUpRelatedStrip(source, source);
    }
    // The strip and its heading show, or go leaving no room behind.
    void showRelated(bool shown);

private:
    QLayout *makeRatingRow();
    QWidget *makePriceRow();
    QLayout *makeButtonRow();
    void setUpRelatedStrip(platform::CollectionViewDataSource *dataSource, platform::CollectionViewDelegate *delegate);

    // All made with the page, and owned by its view or the screen.
    QWidget *m_view;
    DetailHeader *m_header;
    QScrollArea *m_scrollView;
    QLabel *m_nameLabel;
    platform::StarRatingView *m_ratingView;
    QLabel *m_ratingLabel;
    QLabel *m_priceLabel;
    QLabel *m_retailPriceLabel;
    QLabel *m_percentOffLabel;
    QPushButton *m_addToCartButton;
    HtmlTextLabel *m_descriptionLabel;
    HtmlTextLabel *m_detailsLabel;
    QLabel *m_relatedLabel;
    platform::CollectionView *m_relatedCollection;
};
