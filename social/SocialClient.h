#pragma once

#include "social/providers/SocialProvider.h"

#include <memory>

class QObject;

// Runs one page request of a social feed: fetches the provider's address, reads the answer on the
// background pool through the provider and completes on the main thread. The Twitter provider
// fetches its pages itself and gets the request instead.
class SocialClient
{
public:
    // Completes exactly once, on the main thread, in a later turn; dropped when context is gone.
    // The HTTP status plays no part: any JSON answer is a page (an error object has no items and
    // no token, which ends paging).
    void requestItems(const QString &identifier, const std::optional<QString> &key, SocialRequestParams &params,
                      std::shared_ptr<const SocialProvider> provider, QObject *context,
                      SocialCompletion completion) const;
};
