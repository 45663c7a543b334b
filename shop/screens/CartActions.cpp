/*
 * Turns the shared cart's verdict on an addition into what the user sees. Cart::addToCart's answer
 * chooses between opening the product's external page, loading its variations, an out-of-stock
 * snackbar, or a confirming snackbar whose action pushes the cart screen. The variation path runs
 * loadVariations, which shows a loading sheet and requests the variations, then chooseVariation,
 * which offers them in an action sheet; each choice there calls addToCart again with that
 * variation. Callbacks hold the navigation controller and sheets through QPointer, so work
 * finishing after a screen is gone skips it rather than touching a deleted object.
 */
#include "shop/screens/CartActions.h"

#include "app/LinkOpener.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Strings.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Snackbar.h"
#include "platform/ui/Storyboard.h"
#include "shop/cart/ShopPrice.h"

#include <QPointer>

using namespace Qt::StringLiterals;
using platform::AlertController;
using platform::NavigationController;
using platform::Strings;

namespace {

// Title of one chooser action: the variation's options, then its price. With no options it is the
// price alone, and a variation without a price shows a default Money, formatted.
QString variationTitle(const WooProductVariation &variation)
{
    const QString options = variation.optionsText();
    const QString price = formatPrice(variation.priceAmount.value_or(Money()));
    return options.isEmpty() ? price : options + u", "_s + price;
}

} // namespace

void CartActions::addToCart(const Cart::Product &product, const Cart::Variation &variation,
                            NavigationController *navigationController)
{
    switch (Cart::shared().addToCart(product, variation)) {
    case Cart::Addition::External:
        // External products leave the app's cart: their page opens through LinkOpener over the
        // same navigation controller.
        LinkOpener::openLink(product->externalURL->toString(), navigationController);
        return;
    case Cart::Addition::NeedsVariation:
        // A product that needs a variation cannot be added yet; the chooser comes back to
        // addToCart with the variation picked.
        loadVariations(product, navigationController);
        return;
    case Cart::Addition::Refused:
        platform::Snackbar::show(navigationController,
                                 {Strings::localized(u"cart_notification_out_of_stock"_s), {}, {}, snackbarDurationMs});
        return;
    case Cart::Addition::Added:
    case Cart::Addition::Raised:
        break;
    }
    // The snackbar's action can run after the screen has closed; the QPointer then reads null, and
    // openCart returns without pushing.
    QPointer<NavigationController> navigation = navigationController;
    platform::Snackbar::show(navigationController, {Strings::localized(u"cart_notification_text"_s),
                                                    Strings::localized(u"cart_notification_action"_s),
                                                    [navigation] { openCart(true, navigation); }, snackbarDurationMs});
}

void CartActions::loadVariations(const Cart::Product &product, NavigationController *navigationController)
{
    auto *loadingSheet = new AlertController(QString(), Strings::localized(u"loading_variations"_s),
                                             AlertController::Style::ActionSheet);
    navigationController->present(loadingSheet, true);
    // The request may complete after the sheet or the screen has been deleted; through these
    // QPointers chooseVariation sees that as null.
    QPointer<AlertController> sheet = loadingSheet;
    QPointer<NavigationController> navigation = navigationController;
    // The callback's first argument is ignored; only the variations and the error decide what
    // follows.
    product->requestVariations(navigationController, [sheet, navigation, product](
                                                         bool, const std::optional<QList<Cart::Variation>> &variations,
                                                         const std::optional<QString> &error) {
        chooseVariation(variations, error, sheet, navigation, product);
    });
}

void CartActions::chooseVariation(const std::optional<QList<Cart::Variation>> &variations,
                                  const std::optional<QString> &error, AlertController *loadingSheet,
                                  NavigationController *navigationController, const Cart::Product &product)
{
    // An error wins even when variations came with it. Nothing is offered, but the loading sheet
    // is dismissed so it does not stay on screen.
    if (error || !variations) {
        platform::log(u"result: "_s
                      + (variations ? QString::number(variations->size()) + u" variations"_s : QString()));
        platform::log(u"Error searching : "_s + error.value_or(QString()));
        if (loadingSheet)
            loadingSheet->dismiss(true);
        return;
    }
    auto *chooser = new AlertController(QString(), Strings::localized(u"choose_variations"_s),
                                        AlertController::Style::ActionSheet);
    QPointer<NavigationController> navigation = navigationController;
    for (const Cart::Variation &variation : *variations) {
        chooser->addAction(
            {variationTitle(*variation), AlertController::Action::Style::Default, [product, variation, navigation] {
                 if (navigation)
                     addToCart(product, variation, navigation);
             }});
    }
    chooser->addAction({Strings::localized(u"cancel"_s), AlertController::Action::Style::Cancel, {}});
    // Used as the dismissal's completion, so the chooser appears only once the loading sheet has
    // gone. If the screen vanished meanwhile, the chooser is never presented and is deleted.
    auto presentChooser = [navigation, chooser] {
        if (navigation)
            navigation->present(chooser, true);
        else
            chooser->deleteLater();
    };
    // With the loading sheet already deleted, there is nothing to wait for and the chooser is
    // presented at once.
    if (loadingSheet)
        loadingSheet->dismiss(true, presentChooser);
    else
        presentChooser();
}

void CartActions::openCart(bool opened, NavigationController *navigationController)
{
    // The snackbar's action always passes true; the controller may be null if its screen closed
    // before the tap.
    if (!opened || !navigationController)
        return;
    // The cart screen comes from the main storyboard by its identifier; if nothing is
    // instantiated, no push is made.
    if (auto *screen = platform::Storyboard::main().instantiate(u"CartViewController"_s))
        navigationController->pushViewController(screen, true);
}
