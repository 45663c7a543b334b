/*
 * Checks how products, variations, attributes and categories are read from JSON. It covers the
 * initial values of empty records, a full product and a full variation from fixture files, dates,
 * enumerations, stock rules and mistyped members. Some data-driven slots carry escaped and decoded
 * names. Others carry one check function per row, registered as a metatype so that a lambda can
 * travel in a test column. Fixture files are read straight from disk, and no test here starts the
 * shared client or sends a request.
 */
#include "EscapedNames.h"
#include "FixtureServer.h"
#include "TestEnvironment.h"
#include "shop/models/WooProduct.h"
#include "shop/models/WooProductCategory.h"

#include <QApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

using namespace Qt::StringLiterals;

namespace {

using ProductCheck = std::function<bool(const WooProduct &)>;

QJsonObject fixtureObject(const QString &name)
{
    // Parses a fixture file from the shop folder. A file whose top level is not an object gives an
    // empty object.
    return QJsonDocument::fromJson(FixtureServer::fixture(u"shop/"_s + name)).object();
}

QDateTime utc(const QString &text)
{
    // Builds the expected value from an ISO text without a zone. The first ten characters are the
    // date, and what follows the T is the time. The result is always a UTC time, whatever the
    // local zone.
    return QDateTime(QDate::fromString(text.left(10), Qt::ISODate), QTime::fromString(text.mid(11), Qt::ISODate),
                     Qt::UTC);
}

} // namespace

// Registering the function type lets QTest columns and QFETCH carry it.
Q_DECLARE_METATYPE(ProductCheck)

class WooProductTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Rows come from the shared escaped-name helper. Each row pairs escaped JSON text with the
    // text expected after decoding.
    void namesAreDecoded_data() { addEscapedNameRows(); }
    void namesAreDecoded()
    {
        QFETCH(QString, escaped);
        QFETCH(QString, shown);
        const QJsonObject named{{u"id"_s, 7}, {u"name"_s, escaped}};
        QCOMPARE(WooProduct::fromJson(named).name, shown);
        // Categories decode the same name the same way as products.
        QCOMPARE(WooProductCategory::fromJson(named).name, shown);
    }

    void emptyProductHoldsTheInitialValues()
    {
        const WooProduct product = WooProduct::fromJson({});
        // These fields start with a value and keep it when the member is missing. The mistyped
        // rows below show they can still become absent.
        QVERIFY(product.type == WooProductType::simple);
        QCOMPARE(product.featured, false);
        QVERIFY(product.catalogVisibility == WooProductCatalogVisibility::visible);
        QCOMPARE(product.virtual_, false);
        QCOMPARE(product.downloadable, false);
        // -1 is the initial value for both the download limit and the download expiry.
        QCOMPARE(product.downloadLimit, -1);
        QCOMPARE(product.downloadExpiry, -1);
        QVERIFY(product.taxStatus == WooProductTaxStatus::taxable);
        QCOMPARE(product.manageStock, false);
        QCOMPARE(product.inStock, true);
        QVERIFY(product.backorders == WooProductBackorder::no);
        QCOMPARE(product.soldIndividually, false);
        QCOMPARE(product.reviewsAllowed, true);
        // These flags have no initial value, so an empty object leaves them absent.
        for (const auto &absent : {product.onSale, product.purchasable, product.backordersAllowed, product.backordered,
                                   product.shippingRequired, product.shippingTaxable})
            QCOMPARE(absent, std::nullopt);
        // Ids, texts, lists, nested records and dates all stay absent when their member is
        // missing.
        QVERIFY(!product.id && !product.name && !product.price && !product.priceAmount && !product.images
                && !product.dimensions && !product.dateCreated && !product.permalink && !product.variations
                && !product.metaData && !product.shippingClassId);
    }

    void emptyVariationHoldsTheInitialValues()
    {
        // A variation starts from much the same initial values as a product, plus visible set to
        // true, but under its own field names.
        const WooProductVariation variation = WooProductVariation::fromJson({});
        QCOMPARE(variation.visible, true);
        QCOMPARE(variation.virtual_, false);
        QCOMPARE(variation.downloadable, false);
        QCOMPARE(variation.downloadLimit, -1);
        QCOMPARE(variation.downloadExiry, -1);
        QVERIFY(variation.taxStatus == WooProductTaxStatus::taxable);
        QCOMPARE(variation.manageStock, false);
        QCOMPARE(variation.inStock, true);
        QVERIFY(variation.backorders == WooProductBackorder::no);
        QVERIFY(!variation.id && !variation.price && !variation.image && !variation.attributes
                && !variation.backOrdersAllowed && !variation.shippingClassID && !variation.onSale);
    }

    void productReadsARealAnswer()
    {
        const WooProduct product = WooProduct::fromJson(fixtureObject(u"product.json"_s));
        QCOMPARE(product.id, 794);
        QCOMPARE(product.name, u"Lighthouse Hoodie"_s);
        QCOMPARE(product.permalink, QUrl(u"https://shop.saltmere.example/product/lighthouse-hoodie/"_s));
        QVERIFY(product.type == WooProductType::variable);
        QCOMPARE(product.status, u"publish"_s);
        QCOMPARE(product.featured, true);
        QVERIFY(product.productDescription->startsWith(u"<p>Heavy cotton hoodie"_s));
        // Prices given as texts are read into both the float and the Money forms: 39.9 becomes
        // 3990 cents and 44.9 becomes 4490.
        QCOMPARE(product.price, 39.9f);
        QCOMPARE(product.regularPrice, 44.9f);
        QCOMPARE(product.priceAmount, Money(3990));
        QCOMPARE(product.regularPriceAmount, Money(4490));
        QCOMPARE(product.onSale, true);
        QCOMPARE(product.totalSales, 57);
        // An empty downloads array gives an empty list, not an absent one.
        QCOMPARE(product.downloads->size(), 0);
        QCOMPARE(product.externalURL, std::nullopt); // "" is no address
        QCOMPARE(product.manageStock, true);
        QCOMPARE(product.stockQuantity, 12);
        QCOMPARE(product.inStock, true);
        QVERIFY(product.backorders == WooProductBackorder::notify);
        QCOMPARE(product.backordersAllowed, true);
        QCOMPARE(product.dimensions->length, u"40"_s);
        QCOMPARE(product.dimensions->width, u"30"_s);
        QCOMPARE(product.dimensions->height, u"4"_s);
        QCOMPARE(product.shippingClassId, 31);
        QCOMPARE(product.averageRating, u"4.50"_s);
        QCOMPARE(product.ratingCount, 8);
        // Id lists keep the order of their JSON array. An empty array gives an empty list.
        QCOMPARE(product.relatedIds, (QList<qint64>{12, 15}));
        QCOMPARE(product.upsellIds, QList<qint64>());
        QCOMPARE(product.crossSellIds, QList<qint64>{221});
        QCOMPARE(product.variations, (QList<qint64>{31, 32}));
        QCOMPARE(product.groupedProducts, QStringList());
        QCOMPARE(product.categories->size(), 2);
        QCOMPARE(product.categories->at(0).name, u"Clothing"_s);
        QCOMPARE(product.categories->at(1).id, 22);
        QCOMPARE(product.tags->at(0).slug, u"lighthouse"_s);
        // The images keep their array order, so index 0 is the first image in the answer.
        QCOMPARE(product.images->size(), 2);
        QCOMPARE(product.images->at(0).src,
                 QUrl(u"https://shop.saltmere.example/wp-content/uploads/2023/04/hoodie-front.jpg"_s));
        QCOMPARE(product.images->at(1).id, 796);
        QCOMPARE(product.images->at(0).title, std::nullopt); // the API names it "name"
        QCOMPARE(product.attributes->at(0).options, (QStringList{u"Red"_s, u"Blue"_s}));
        QCOMPARE(product.attributes->at(1).name, u"Size"_s);
        QCOMPARE(product.defaultAttributes->at(0).name, u"Size"_s);
        QCOMPARE(product.defaultAttributes->at(0).options, std::nullopt);
        QCOMPARE(product.metaData->at(0).key, u"_care"_s);
        QCOMPARE(product.metaData->at(0).id, std::nullopt); // a number, where a text is read
        QCOMPARE(product.dateOnSaleTo, std::nullopt);
    }

    void datesAreIsoWithGmtAsUtc()
    {
        const WooProduct product = WooProduct::fromJson(fixtureObject(u"product.json"_s));
        // GMT fields are read as UTC, while the plain dates stay local time. In the fixture, the
        // local creation time reads two hours after the GMT one.
        QCOMPARE(product.dateCreatedGMT, utc(u"2023-04-12T08:15:03"_s));
        QCOMPARE(product.dateCreatedGMT->timeSpec(), Qt::UTC);
        QCOMPARE(product.dateCreated->timeSpec(), Qt::LocalTime);
        // The local date keeps the clock digits it was written with, with no conversion.
        QCOMPARE(product.dateCreated->toString(Qt::ISODate), u"2023-04-12T10:15:03"_s);
        QCOMPARE(product.images->at(0).dateModifiedGMT, utc(u"2023-04-12T08:14:40"_s));

        const auto dateOf = [](const QJsonValue &value) {
            return WooProduct::fromJson({{u"date_created"_s, value}}).dateCreated;
        };
        // A Z suffix gives a UTC time, and an explicit offset converts to UTC by subtracting it:
        // 10:15:03+02:00 becomes 08:15:03.
        QCOMPARE(dateOf(u"2023-04-12T10:15:03Z"_s), utc(u"2023-04-12T10:15:03"_s));
        QCOMPARE(dateOf(u"2023-04-12T10:15:03+02:00"_s)->toUTC(), utc(u"2023-04-12T08:15:03"_s));
        // A text that is not ISO gives no date, and neither does any JSON number.
        QCOMPARE(dateOf(u"yesterday"_s), std::nullopt);
        QCOMPARE(dateOf(1681294503), std::nullopt);
    }

    // Null, another JSON type or a fraction where a whole number goes leaves the field absent,
    // whatever its initial value.
    void mistypedMembersLeaveFieldsAbsent_data()
    {
        QTest::addColumn<QJsonObject>("json");
        QTest::addColumn<ProductCheck>("absent");
        // Each row puts one member in an otherwise empty object and pairs it with a check that the
        // matching field came out absent.
        const auto row = [](const char *name, const QString &key, const QJsonValue &value, ProductCheck absent) {
            QTest::newRow(name) << QJsonObject{{key, value}} << absent;
        };
        // featured, inStock and reviewsAllowed have initial values, so these rows show that a
        // mistyped member clears the value rather than keeping the default.
        row("featured null", u"featured"_s, QJsonValue::Null, [](const WooProduct &p) { return !p.featured; });
        row("in_stock a text", u"in_stock"_s, u"yes"_s, [](const WooProduct &p) { return !p.inStock; });
        row("reviews_allowed a number", u"reviews_allowed"_s, 1, [](const WooProduct &p) { return !p.reviewsAllowed; });
        row("id a text", u"id"_s, u"794"_s, [](const WooProduct &p) { return !p.id; });
        // A fraction is not read as a whole number, so 794.5 gives no id.
        row("id a fraction", u"id"_s, 794.5, [](const WooProduct &p) { return !p.id; });
        // 1e19 is past the qint64 maximum of about 9.22e18, so it gives no id.
        row("id beyond 64 bits", u"id"_s, 1e19, [](const WooProduct &p) { return !p.id; });
        row("download_limit null", u"download_limit"_s, QJsonValue::Null,
            [](const WooProduct &p) { return !p.downloadLimit; });
        row("name a number", u"name"_s, 5, [](const WooProduct &p) { return !p.name; });
        // Enumeration texts must match a name exactly, so a capitalised type gives none.
        row("type in capitals", u"type"_s, u"Variable"_s, [](const WooProduct &p) { return !p.type; });
        row("tax_status a number", u"tax_status"_s, 0, [](const WooProduct &p) { return !p.taxStatus; });
        row("permalink a number", u"permalink"_s, 3, [](const WooProduct &p) { return !p.permalink; });
        // An array with any element of the wrong type gives no list at all, not a shorter one.
        row("related_ids with a text", u"related_ids"_s, QJsonArray{12, u"15"_s},
            [](const WooProduct &p) { return !p.relatedIds; });
        row("related_ids an object", u"related_ids"_s, QJsonObject(),
            [](const WooProduct &p) { return !p.relatedIds; });
        row("images with a number", u"images"_s, QJsonArray{QJsonObject(), 1},
            [](const WooProduct &p) { return !p.images; });
        row("dimensions an array", u"dimensions"_s, QJsonArray(), [](const WooProduct &p) { return !p.dimensions; });
        row("grouped_products numbers", u"grouped_products"_s, QJsonArray{5},
            [](const WooProduct &p) { return !p.groupedProducts; });
        // A JSON number price is dropped in both forms, as the amounts test also shows.
        row("price a number", u"price"_s, 39.9, [](const WooProduct &p) { return !p.price && !p.priceAmount; });
    }
    void mistypedMembersLeaveFieldsAbsent()
    {
        QFETCH(QJsonObject, json);
        QFETCH(ProductCheck, absent);
        QVERIFY(absent(WooProduct::fromJson(json)));
    }

    void enumerationsCompareExactly()
    {
        const auto product = [](const QString &key, const QString &text) {
            return WooProduct::fromJson({{key, text}});
        };
        QVERIFY(product(u"type"_s, u"external"_s).type == WooProductType::external);
        QVERIFY(!product(u"type"_s, u"Variable"_s).type);
        QVERIFY(product(u"catalog_visibility"_s, u"hidden"_s).catalogVisibility == WooProductCatalogVisibility::hidden);
        QVERIFY(product(u"tax_status"_s, u"none"_s).taxStatus == WooProductTaxStatus::none);
        // Any change in letter case makes an enumeration text unknown.
        QVERIFY(!product(u"tax_status"_s, u"None"_s).taxStatus);
        QVERIFY(product(u"backorders"_s, u"notify"_s).backorders == WooProductBackorder::notify);
        QVERIFY(!product(u"backorders"_s, u"NO"_s).backorders);
        // private is a C++ keyword, so its member carries a trailing underscore while the text
        // stays private.
        QVERIFY(platform::enumNamed<WooProductStatus>(u"private") == WooProductStatus::private_);
        // publish is no WooProductStatus name, even though the real answer above has it as the
        // product's plain text status.
        QVERIFY(!platform::enumNamed<WooProductStatus>(u"publish"));
    }

    // Current shops send "stock_status" alone; an out-of-stock product must not look in stock.
    void stockFollowsInStockThenStockStatus_data()
    {
        QTest::addColumn<QJsonObject>("json");
        QTest::addColumn<std::optional<bool>>("inStock");
        // With neither member present, inStock keeps its initial true.
        QTest::newRow("neither") << QJsonObject() << std::optional<bool>(true);
        QTest::newRow("in_stock false") << QJsonObject{{u"in_stock"_s, false}} << std::optional<bool>(false);
        // When in_stock is a boolean, stock_status is not consulted at all.
        QTest::newRow("in_stock wins") << QJsonObject{{u"in_stock"_s, true}, {u"stock_status"_s, u"outofstock"_s}}
                                       << std::optional<bool>(true);
        QTest::newRow("outofstock") << QJsonObject{{u"stock_status"_s, u"outofstock"_s}} << std::optional<bool>(false);
        QTest::newRow("instock") << QJsonObject{{u"stock_status"_s, u"instock"_s}} << std::optional<bool>(true);
        // Only outofstock, spelt exactly, gives false, so backorders and unknown spellings count
        // as in stock.
        QTest::newRow("onbackorder") << QJsonObject{{u"stock_status"_s, u"onbackorder"_s}} << std::optional<bool>(true);
        QTest::newRow("unknown status") << QJsonObject{{u"stock_status"_s, u"OutOfStock"_s}}
                                        << std::optional<bool>(true);
        // A null in_stock makes the field absent, and stock_status is then not used to fill it.
        QTest::newRow("in_stock null") << QJsonObject{{u"in_stock"_s, QJsonValue::Null},
                                                      {u"stock_status"_s, u"instock"_s}}
                                       << std::optional<bool>();
    }
    void stockFollowsInStockThenStockStatus()
    {
        QFETCH(QJsonObject, json);
        QFETCH(std::optional<bool>, inStock);
        QCOMPARE(WooProduct::fromJson(json).inStock, inStock);
        // Products and variations follow the same stock rule.
        QCOMPARE(WooProductVariation::fromJson(json).inStock, inStock);
    }

    void variationReadsItsOwnNames()
    {
        const WooProductVariation variation = WooProductVariation::fromJson(fixtureObject(u"variation.json"_s));
        QCOMPARE(variation.id, 31);
        QCOMPARE(variation.productDescription, u"<p>Red, size M.</p>\n"_s);
        QCOMPARE(variation.price, 39.9f);
        // salePrice is an empty text, and since any text is read, it gives zero in both forms.
        QCOMPARE(variation.salePrice, 0.0f); // an empty text
        QCOMPARE(variation.salePriceAmount, Money(0));
        QCOMPARE(variation.downloadLimit, 3);
        QCOMPARE(variation.downloadExiry, 30);
        QCOMPARE(variation.backOrdersAllowed, true);
        // A variation reads its shipping class id as text, which the next test contrasts with the
        // product.
        QCOMPARE(variation.shippingClassID, u"31"_s);
        QVERIFY(variation.taxStatus == WooProductTaxStatus::none);
        QVERIFY(variation.backorders == WooProductBackorder::notify);
        QCOMPARE(variation.stockQuantity, 3);
        QCOMPARE(variation.inStock, false);
        QCOMPARE(variation.dimensions->length, u"10"_s);
        QCOMPARE(variation.dimensions->height, u"2"_s);
        QCOMPARE(variation.downloads->at(0).id, u"b4f1"_s);
        QCOMPARE(variation.downloads->at(0).file, QUrl(u"https://shop.saltmere.example/files/care.pdf"_s));
        QCOMPARE(variation.image->src,
                 QUrl(u"https://shop.saltmere.example/wp-content/uploads/2023/04/hoodie-red.jpg"_s));
        QCOMPARE(variation.image->name, u"hoodie-red"_s);
        QCOMPARE(variation.image->alt, u"Red hoodie"_s);
        QCOMPARE(variation.image->position, 0);
        // Image GMT dates are read as UTC too.
        QCOMPARE(variation.image->dateCreatedGMT, utc(u"2023-04-12T08:19:00"_s));
        QCOMPARE(variation.attributes->size(), 2);
        QCOMPARE(variation.attributes->at(0).name, u"Color"_s);
        QCOMPARE(variation.attributes->at(0).option, u"Red"_s);
        QCOMPARE(variation.attributes->at(1).option, u"M"_s);
        // This meta id is a text in the fixture, so it is kept, unlike the product's numeric one.
        QCOMPARE(variation.metaData->at(0).id, u"9001"_s);
        // The permalink's query stays as the shop wrote it.
        QCOMPARE(variation.permalink->query(), u"attribute_pa_color=red&attribute_size=M"_s);
    }

    void variationShippingClassIdIsText()
    {
        // Each type reads the shipping class id from one JSON type only: a variation from text, a
        // product from a number.
        QCOMPARE(WooProductVariation::fromJson({{u"shipping_class_id"_s, 31}}).shippingClassID, std::nullopt);
        QCOMPARE(WooProduct::fromJson({{u"shipping_class_id"_s, u"31"_s}}).shippingClassId, std::nullopt);
    }

    void attributeOptionsKeepTheirOrder()
    {
        // With no visible or variation member, both flags read as false.
        const WooProductAttribute bare = WooProductAttribute::fromJson({{u"name"_s, u"Color"_s}});
        QCOMPARE(bare.visible, false);
        QCOMPARE(bare.variation, false);
        const WooProductAttribute attribute =
            WooProductAttribute::fromJson({{u"options"_s, QJsonArray{u"Red"_s, u"Blue"_s}},
                                           {u"selectedOption"_s, u"Red"_s},
                                           {u"selected_option"_s, u"Red"_s},
                                           {u"visible"_s, true}});
        QCOMPARE(attribute.options, (QStringList{u"Red"_s, u"Blue"_s}));
        QCOMPARE(attribute.visible, true);
        // Neither selectedOption nor selected_option fills selectedOption, so it stays absent.
        QCOMPARE(attribute.selectedOption, std::nullopt);
    }
};

APP_TEST_MAIN(WooProductTest)
#include "tst_wooproduct.moc"
