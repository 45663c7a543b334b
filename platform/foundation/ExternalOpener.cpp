/*
 * External opens go through the policy check, then through a process-wide handler when one is set,
 * else through the desktop services.
 */
#include "platform/foundation/ExternalOpener.h"

#include "platform/foundation/UrlPolicy.h"

#include <QDesktopServices>

namespace platform {
namespace {
ExternalOpener::Handler &currentHandler()
{
    static ExternalOpener::Handler handler;
    return handler;
}
} // namespace

bool ExternalOpener::open(const QUrl &url)
{
    return UrlPolicy::canOpenExternally(url) && handOver(UrlPolicy::externalForm(url));
}

bool ExternalOpener::handOver(const QUrl &url)
{
    // The handler is one function-local static shared by every caller; an empty one falls through
    // to the system.
    if (const auto &handler = currentHandler())
        return handler(url);
    return QDesktopServices::openUrl(url);
}

void ExternalOpener::setHandler(Handler handler)
{
    currentHandler() = std::move(handler);
}

bool ExternalOpener::hasHandler()
{
    return bool(currentHandler());
}

} // namespace platform
