#pragma once

#include "social/model/SocialProvider.h"

#include <memory>

class QObject;

// Runs one page request of a social feed through its provider's fetch.
class SocialClient
{
public:
    // Completes exactly once, on the main thread, in a later turn; dropped when context is gone.
    void requestItems(const QString &identifier, const std::optional<QString> &key, SocialRequestParams &params,
                      std::shared_ptr<const SocialProvider> provider, QObject *context,
                      SocialCompletion completion) const;
};
