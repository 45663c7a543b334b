/*
 * Fails a photo page without any request: logs the problem and posts the failure to the main
 * thread.
 */
#include "social/photos/PhotosCompletion.h"

#include "platform/foundation/Log.h"
#include "platform/foundation/Queues.h"

using namespace Qt::StringLiterals;

void failForInvalidConfiguration(QObject *context, PhotosCompletion completion)
{
    platform::log(u"Invalid configuration"_s);
    platform::runOnMain(context, [completion = std::move(completion)] { completion(false, std::nullopt); });
}
