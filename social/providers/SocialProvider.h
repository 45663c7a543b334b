#pragma once

#include "social/SocialHosts.h"
#include "social/SocialItem.h"
#include "social/SocialRequestParams.h"

#include <QJsonArray>
#include <QJsonValue>
#include <QString>
#include <functional>
#include <optional>

class QObject;

// What a provider made of one answer: its items in answer order and the next page's token (none
// on the last page).
struct SocialPage
{
    SocialItems items;
    std::optional<QString> nextPageToken;
};

// The page completion of the social feeds: a success carries a (possibly empty) list; a failure
// no list and no token.
using SocialCompletion = std::function<void(bool success, const std::optional<SocialItems> &items,
                                            const std::optional<QString> &nextPageToken)>;

// Completes with a failure in a later turn on the main thread; dropped when context is gone.
void failPageLater(QObject *context, const SocialCompletion &completion);

// One social network: the address of a page of a feed, and the items of its answer. Made on the
// main thread for each request, it keeps the hosts the settings name at that moment, so that
// parsing on the background pool reads no settings.
class SocialProvider
{
public:
    virtual ~SocialProvider() = default;

    // identifier names the feed, key is the access key; none when the provider fetches itself.
    virtual std::optional<QString> requestUrl(const QString &identifier, const std::optional<QString> &key,
                                              const SocialRequestParams &params) const = 0;
    virtual SocialPage parseRequest(const QJsonValue &json) const = 0;

protected:
    // The items of a list of the answer, one per element, none when it is not a list.
    template <typename Make>
    static SocialItems itemsOf(const QJsonValue &list, Make make)
    {
        SocialItems items;
        if (!list.isArray())
            return items;
        const QJsonArray elements = list.toArray();
        items.reserve(elements.size());
        for (const QJsonValue element : elements)
            items.append(make(element));
        return items;
    }

    // A text as one query value or path segment: only letters, digits and "-._~" stay, so "&",
    // "=", "+", "#" and "/" cannot add or change items.
    static QString encodedValue(const QString &text);

    const SocialHosts hosts = SocialHosts::fromConfig();
};
