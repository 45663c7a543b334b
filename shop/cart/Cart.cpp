#include "shop/cart/Cart.h"

#include "app/LinkOpener.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Strings.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Snackbar.h"
#include "platform/ui/Storyboard.h"
#include "shop/cart/ShopPrice.h"

#include <QPointer>
#include <algorithm>

using namespace Qt::StringLiterals;
using platform::AlertController;
using platform::NavigationController;
using platform::Strings;

namespace {

// Only an address the web page can open (web, with a host) is handed to it.
bool isOpenableExternal(const std::optional<QUrl> &address)
{
    return address && address->isValid() && !address->host().isEmpty()
        && (address->scheme() == "http"_L1 || address->scheme() == "https"_L1);
}

QString variationTitle(const WooProductVariation &variation)
{
    const QString options = variation.optionsText();
    const QString price = formatPrice(variation.priceAmount.value_or(Money()));
    return options.isEmpty() ? price : options + u", "_s + price;
}

} // namespace

Cart &Cart::shared()
{
    static Cart cart;
    return cart;
}

Money Cart::totalPrice() const
{
    Money total;
    for (const auto &item : items)
        total = total + item->total();
    return total;
}

qint64 Cart::totalQuantity() const
{
    qint64 quantity = 0;
    for (const auto &item : items)
        quantity += item->quantity();
    return quantity;
}

std::shared_ptr<CartItem> Cart::lineFor(const WooProduct &product, const WooProductVariation *variation) const
{
    for (const auto &item : items) {
        if (item->matches(product, variation))
            return item;
    }
    return nullptr;
}

bool Cart::canAdd(const WooProduct &product, const WooProductVariation *variation, const CartItem *existing) const
{
    // A first unit needs the item in stock only, even where the stock left reads 0.
    if (!existing)
        return sellable(product, variation).inStock.value_or(true);
    return existing->quantity() < unitLimit(product, variation);
}

qint64 Cart::unitLimit(const WooProduct &product, const WooProductVariation *variation)
{
    const WooSellable &stock = sellable(product, variation);
    // Absent flags read as the records' own defaults: in stock, stock not managed.
    if (!stock.inStock.value_or(true))
        return 0;
    if (stock.manageStock.value_or(false) && stock.stockQuantity)
        return std::min(lineLimit, *stock.stockQuantity);
    return lineLimit;
}

const WooSellable &Cart::sellable(const WooProduct &product, const WooProductVariation *variation)
{
    return variation ? static_cast<const WooSellable &>(*variation) : product;
}

void Cart::addToCart(const Product &product, const Variation &variation, NavigationController *navigationController)
{
    if (isOpenableExternal(product->externalURL)) {
        LinkOpener::openLink(product->externalURL->toString(), navigationController);
        return;
    }
    if (!product->variations.value_or(QList<qint64>()).isEmpty() && !variation) {
        loadVariations(product, navigationController);
        return;
    }
    // A product without an id could never be told apart in the cart or ordered.
    const std::shared_ptr<CartItem> existing = lineFor(*product, variation.get());
    if (!product->id || !canAdd(*product, variation.get(), existing.get())) {
        platform::Snackbar::show(navigationController,
                                 {Strings::localized(u"cart_notification_out_of_stock"_s), {}, {}, snackbarDurationMs});
        return;
    }
    if (existing) {
        existing->setQuantity(existing->quantity() + 1);
    } else {
        items.append(std::make_shared<CartItem>(product, variation));
        platform::NotificationCenter::defaultCenter().post(cartUpdatedNotification, this);
    }
    QPointer<NavigationController> navigation = navigationController;
    platform::Snackbar::show(navigationController,
                             {Strings::localized(u"cart_notification_text"_s),
                              Strings::localized(u"cart_notification_action"_s),
                              [navigation] { openCart(true, navigation); }, snackbarDurationMs});
}

void Cart::loadVariations(const Product &product, NavigationController *navigationController)
{
    auto *loadingSheet = new AlertController(QString(), Strings::localized(u"loading_variations"_s),
                                             AlertController::Style::ActionSheet);
    navigationController->present(loadingSheet, true);
    QPointer<AlertController> sheet = loadingSheet;
    QPointer<NavigationController> navigation = navigationController;
    product->requestVariations(navigationController,
                               [this, sheet, navigation, product](bool, const std::optional<QList<Variation>> &variations,
                                                                  const std::optional<QString> &error) {
                                   chooseVariation(variations, error, sheet, navigation, product);
                               });
}

void Cart::chooseVariation(const std::optional<QList<Variation>> &variations, const std::optional<QString> &error,
                           AlertController *loadingSheet, NavigationController *navigationController,
                           const Product &product)
{
    if (error || !variations) {
            platform::log(u"result: "_s + (variations ? QString::number(variations->size()) + u" variations"_s : QString()));
        platform::log(u"Error searching : "_s + error.value_or(QString()));
        if (loadingSheet)
            loadingSheet->dismiss(true);
        return;
    }
    auto *chooser = new AlertController(QString(), Strings::localized(u"choose_variations"_s),
                                        AlertController::Style::ActionSheet);
    QPointer<NavigationController> navigation = navigationController;
    for (const Variation &variation : *variations) {
        chooser->addAction({variationTitle(*variation), AlertController::Action::Style::Default,
                            [this, product, variation, navigation] {
                                if (navigation)
                                    addToCart(product, variation, navigation);
                            }});
    }
    chooser->addAction({Strings::localized(u"cancel"_s), AlertController::Action::Style::Cancel, {}});
    auto presentChooser = [navigation, chooser] {
        if (navigation)
            navigation->present(chooser, true);
        else
            chooser->deleteLater();
    };
    if (loadingSheet)
        loadingSheet->dismiss(true, presentChooser);
    else
        presentChooser();
}

void Cart::openCart(bool opened, NavigationController *navigationController)
{
    if (!opened || !navigationController)
        return;
    if (auto *screen = platform::Storyboard::main().instantiate(u"CartViewController"_s))
        navigationController->pushViewController(screen, true);
}
