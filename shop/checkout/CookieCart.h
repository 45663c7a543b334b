#pragma once

#include <QList>
#include <QPointer>
#include <functional>
#include <memory>

class Cart;
class CartItem;

namespace platform {
class HttpSession;
}

// Hands the app's cart to the shop's web site: every line becomes one add-to-cart request to the
// site, strictly one after another, so that the site's cart cookie from the first answer goes with
// every later request. The cookies end up in the shop's own jar, from which the checkout page
// takes them. A replay lives while one of its requests is under way; it ends with its context,
// and its completion then never runs.
class CookieCart : public std::enable_shared_from_this<CookieCart>
{
public:
    using Completion = std::function<void(bool success)>;

    // An add-to-cart request fails after this long without any data moving.
    static constexpr int idleTimeoutMs = 20000;

    // Forgets the jar's cookies, then replays every line of cart from the first.
    static void start(const Cart &cart, QObject *context, Completion completion);

    CookieCart(const Cart &cart, QObject *context, Completion completion);

    // Sends the line at index, or ends the replay with success when there is none.
    void addNext(int index);
    // Sends line's add-to-cart request, then goes on with the next index.
    void addItem(const CartItem &line, int index);

    // The session of the add-to-cart requests, with the shop's cookie jar; made on first use and
    // kept for the run. Its cookies are the shop's alone: nothing else of the app sees them.
    static platform::HttpSession &cookieStorage();

private:
    void finish(bool success);

    QList<std::shared_ptr<CartItem>> m_lines;
    QPointer<QObject> m_context;
    Completion m_completion;
};
