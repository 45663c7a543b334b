#pragma once

#include "social/model/SocialHosts.h"

#include <QJsonValue>
#include <QList>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

// The network a social item came from.
enum class ItemKind { facebook, instagram, pinterest, twitter };

// One post of a social feed, whatever its network: the cell and the feed screen read only these
// fields. Filled once by the constructor of its network, then shared read-only.
// Counters: likes and comments (Facebook, Instagram), saves and comments (Pinterest), favourites
// and retweets (Twitter). Every field starts unset.
struct SocialItem
{
    std::optional<ItemKind> itemKind = {};
    std::optional<QStringList> imageUrls = {}; // in display order; absent or empty: no picture
    std::optional<float> imageAspect = {};     // width / height of the first picture
    std::optional<QString> videoUrl = {};
    std::optional<QString> authorName = {};
    std::optional<QString> authorUserName = {};
    std::optional<QString> authorImageUrl = {};
    std::optional<QString> date = {}; // display text
    std::optional<QString> url = {};  // opened and shared for the post
    std::optional<QString> text = {};
    std::optional<QString> id = {}; // tweets only: the next page token
    std::optional<qint64> counterOneCount = {};
    std::optional<qint64> counterTwoCount = {};

    // Each reads one object of its network's feed. They never fail: missing or mistyped members
    // leave fields unset.
    static std::shared_ptr<const SocialItem> initFromFacebook(const QJsonValue &post, const SocialHosts &hosts);
    static std::shared_ptr<const SocialItem> initFromInstagram(const QJsonValue &media);
    static std::shared_ptr<const SocialItem> initFromPinterest(const QJsonValue &pin);
    static std::shared_ptr<const SocialItem> initFromTwitter(const QJsonValue &tweet, const SocialHosts &hosts);
};

using SocialItems = QList<std::shared_ptr<const SocialItem>>;
