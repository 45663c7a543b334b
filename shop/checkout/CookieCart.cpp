#include "shop/checkout/CookieCart.h"

#include "app/config/Config.h"
#include "platform/foundation/Log.h"
#include "platform/network/HttpSession.h"
#include "platform/network/RequestLimits.h"
#include "shop/cart/Cart.h"
#include "shop/checkout/CheckoutAddress.h"

#include <QCoreApplication>

using namespace Qt::StringLiterals;
using platform::HttpResponse;
using platform::HttpSession;

namespace {
// Keeps the session until the application object goes, while its connections can still close.
class CookieSessionHolder : public QObject
{
public:
    using QObject::QObject;
    HttpSession session;
};
} // namespace

void CookieCart::start(const Cart &cart, QObject *context, Completion completion)
{
    cookieStorage().clear();
    std::make_shared<CookieCart>(cart, context, std::move(completion))->addNext(0);
}

CookieCart::CookieCart(const Cart &cart, QObject *context, Completion completion)
    : m_lines(cart.items)
    , m_context(context)
    , m_completion(std::move(completion))
{
}

void CookieCart::addNext(int index)
{
    if (index < m_lines.size())
        addItem(*m_lines.at(index), index);
    else
        finish(true);
}

void CookieCart::addItem(const CartItem &line, int index)
{
    // The site knows a variable product's line by the variation's id.
    const std::optional<qint64> id = line.variation() ? line.variation()->id : line.product()->id;
    if (!id || !m_context)
        return finish(false);
    const QUrl address = CheckoutAddress::addToCart(Config::shopSiteUrl(), *id, line.quantity());
    platform::log(u"Requesting: "_s + address.toString());
    cookieStorage().get(
        address, m_context,
        [self = shared_from_this(), index](const HttpResponse &response) {
            // The site's own refusals come back as pages with status 200; what fails as HTTP fails
            // the whole replay, so that no partial cart reaches the checkout.
            if (response.isTransportFailure() || response.statusCode >= 400)
                return self->finish(false);
            self->addNext(index + 1);
        },
        {}, platform::RequestLimits{idleTimeoutMs});
}

void CookieCart::finish(bool success)
{
    if (m_context && m_completion)
        std::exchange(m_completion, {})(success);
}

HttpSession &CookieCart::cookieStorage()
{
    static QPointer<CookieSessionHolder> holder;
    if (!holder)
        holder = new CookieSessionHolder(QCoreApplication::instance());
    return holder->session;
}
