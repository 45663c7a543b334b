#pragma once

#include "social/model/SocialHosts.h"
#include "social/model/SocialItem.h"
#include "social/model/SocialRequestParams.h"

#include <QJsonArray>
#include <QJsonValue>
#include <QString>
#include <functional>
#include <memory>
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

// One social network: the address of a page of a feed, the items of its answer, and the fetch
// that joins them. Made on the main thread for each request and held in a shared pointer (a fetch
// keeps its provider until the answer is read), it keeps the hosts the settings name at that
// moment, so that parsing on the background pool reads no settings.
class SocialProvider : public std::enable_shared_from_this<SocialProvider>
{
public:
    virtual ~SocialProvider() = default;

    // identifier names the feed, key is the access key; none when the provider fetches itself.
    virtual std::optional<QString> requestUrl(const QString &identifier, const std::optional<QString> &key,
                                              const SocialRequestParams &params) const = 0;
    virtual SocialPage parseRequest(const QJsonValue &json) const = 0;
    // One page of the feed, completed once, on the main thread, in a later turn; dropped when
    // context is gone. By default a GET of the page's address (already encoded as it goes on the
    // wire), whose answer is any JSON, whatever its status (an error object has no items and no
    // token, which ends paging); the console tells the answer's status and size, never its
    // address or body, as both can carry the access token. No address fails the page.
    virtual void fetch(const QString &identifier, const std::optional<QString> &key, SocialRequestParams &params,
                       QObject *context, SocialCompletion completion) const;

protected:
    // Hands a page to completion, or its failure: no list and no token.
    static void complete(const SocialCompletion &completion, const std::optional<SocialPage> &page);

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
