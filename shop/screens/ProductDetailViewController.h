#pragma once

#include "articles/web/RelatedStrip.h"
#include "platform/ui/ViewController.h"
#include "shop/models/WooProduct.h"

#include <QList>
#include <QPair>
#include <QPointer>
#include <QString>
#include <memory>
#include <optional>

class ImageView;
class ProductDetailPage;

namespace platform {
class BarButtonItem;
} // namespace platform

// One product of the shop: its first picture under a transparent bar, the name, the rating, the
// price (on sale: the regular price struck through and the saving), the add-to-cart button, the
// description and the details as rich text, and a strip of related products, each of which opens
// its own detail. The bar offers sharing the product's page; tapping the picture opens all of
// the product's pictures.
class ProductDetailViewController : public platform::ViewController
{
    Q_OBJECT

public:
    // Put in front of the description and the details.
    static inline const QString htmlStyle = QStringLiteral(
        "<style>body{font-family:\"HelveticaNeue-Light\", \"Helvetica Neue Light\", \"Helvetica Neue\", Helvetica, "
        "Arial, \"Lucida Grande\", sans-serif; font-size:16px;}</style>");

    explicit ProductDetailViewController(QObject *parent = nullptr);

    // Set by the opener before the view loads.
    std::shared_ptr<WooProduct> product;

    const QList<std::shared_ptr<WooProduct>> &related() const { return m_strip.items; }
    ProductDetailPage *page() const;
    ImageView *imageView() const;
    platform::BarButtonItem *shareItem() const;

    // The details table as label and value, one row per label (a later row of a label replaces
    // the earlier one, in its place): categories, tags, each attribute, weight, dimensions, sku.
    static QList<QPair<QString, QString>> detailRows(const WooProduct &product);
    // htmlStyle, then one "<strong>label</strong> value<br>" per row, both as the shop sent them.
    static QString detailsHtml(const WooProduct &product);
    // A saving in percent as the user's locale writes it, with up to two decimals ("20", "33.33").
    static QString percentText(float percent);

    void addToCartButtonTapped();
    void shareButtonTapped();
    void initGallery();

protected:
    void loadView() override;
    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;
    void viewWillDisappear(bool animated) override;
    void prepareForSegue(platform::Segue &segue, const QVariant &sender) override;

private:
    void setupRelated();
    void loadRelatedProducts();
    void handleRelated(const std::optional<QList<std::shared_ptr<WooProduct>>> &products,
                       const std::optional<QString> &error);
    void showTexts(const WooProduct &shown);
    void showPrice(const WooProduct &shown);

    RelatedStrip<WooProduct> m_strip;
    QPointer<ProductDetailPage> m_page;
    QPointer<platform::BarButtonItem> m_shareItem;
};
