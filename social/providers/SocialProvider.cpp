/*
 * Holds the shared delayed failure of the social feeds and the percent-encoding of a single value.
 */
#include "social/providers/SocialProvider.h"

#include "platform/foundation/Queues.h"

#include <QUrl>

void failPageLater(QObject *context, const SocialCompletion &completion)
{
    platform::runOnMain(context, [completion]() { completion(false, std::nullopt, std::nullopt); });
}

QString SocialProvider::encodedValue(const QString &text)
{
    // Only unreserved characters stay as they are, so the bytes are ASCII and Latin-1 reads them
    // unchanged.
    return QString::fromLatin1(QUrl::toPercentEncoding(text));
}
