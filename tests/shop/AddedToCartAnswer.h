#pragma once

#include "FixtureServer.h"

// The shop site's answer to an add-to-cart request: the site's cart cookies, and a redirect to its
// cart page (routed by the test).
inline FixtureServer::Reply addedToCartAnswer()
{
    FixtureServer::Reply reply;
    reply.status = 302;
    reply.contentType = "text/html";
    reply.headers = {{"Set-Cookie", "wp_woocommerce_session_x=abc123; Path=/; HttpOnly"},
                     {"Set-Cookie", "woocommerce_items_in_cart=1; Path=/"},
                     {"Location", "/shop/cart/"}};
    return reply;
}
