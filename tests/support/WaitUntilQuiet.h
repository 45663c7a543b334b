#pragma once

#include "HttpRequestsInFlight.h"
#include "WaitLimit.h"
#include "platform/av/VideoThumbnailer.h"
#include "platform/network/ImageLoader.h"

#include <QCoreApplication>
#include <QThreadPool>

// Waits until nothing started is still on its way: no HTTP reply running, no image load pending, no
// video still being made, the background pool idle; then lets one more turn of the main loop
// deliver what they queued and delete what they left for deletion. For checks that something did
// not happen (again); false when it never became quiet. A reply the fixture server holds keeps it
// from becoming quiet.
inline bool waitUntilQuiet()
{
    const bool quiet = waitUntil([] {
        return !httpRequestsInFlight() && platform::ImageLoader::isIdle() && platform::VideoThumbnailer::isIdle()
               && QThreadPool::globalInstance()->activeThreadCount() == 0;
    });
    QCoreApplication::processEvents();
    // A wait that ends at once turns no loop: what finished just before would outlive the test.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return quiet;
}
