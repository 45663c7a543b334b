#include "platform/av/MediaRelayRegistry.h"

#include "platform/network/NetworkRules.h"

#include <QRandomGenerator>
#include <algorithm>
#include <cctype>
#include <utility>

using namespace Qt::StringLiterals;

namespace platform {

// The entries of one token. The lease holds entry 0, and each playlist's latest version holds what
// it names.
struct MediaRelayRegistry::Lease
{
    struct Slot
    {
        QByteArray remote;    // encoded
        qint64 playlist = -1; // the one that names it; none for entry 0
        quint64 naming = 0;   // the last naming that held it
    };
    using Key = std::pair<qint64, QByteArray>; // the playlist that names an entry, and its remote

    std::mutex mutex;
    QHash<qint64, Slot> slots;
    QHash<Key, qint64> indexes;         // every entry but 0
    QHash<qint64, QList<qint64>> named; // by playlist entry: what its latest version names
    qint64 next = 1;
    quint64 namings = 0;

    // Forgets the entries, and what each named, if it was a playlist.
    void release(QList<qint64> entries)
    {
        while (!entries.isEmpty()) {
            const auto slot = slots.constFind(entries.takeLast());
            indexes.remove({slot->playlist, slot->remote});
            entries += named.take(slot.key());
            slots.erase(slot);
        }
    }

    // Whether the playlist at entry playlist may name the remote addresses keys. Addresses are
    // compared as they are spelled: one spelled otherwise is a new entry, a level further down.
    Refusal refusal(qint64 playlist, const QByteArrayList &keys) const
    {
        QByteArrayList chain; // the playlist's own address, then those above it
        for (auto slot = slots.constFind(playlist); slot != slots.cend(); slot = slots.constFind(slot->playlist))
            chain.append(slot->remote);
        if (chain.size() > maxPlaylistNesting)
            return Refusal::TooDeep;
        const bool leadsBack = std::any_of(keys.begin(), keys.end(),
                                           [&](const QByteArray &key) { return chain.contains(key); });
        return leadsBack ? Refusal::LeadsBack : Refusal::None;
    }
};

void MediaRelayRegistry::setPort(quint16 port)
{
    m_port = port;
}

QString MediaRelayRegistry::add(const QUrl &remote)
{
    quint64 random[2];
    QRandomGenerator::system()->fillRange(random);
    const QString token =
        QString::fromLatin1(QByteArray(reinterpret_cast<const char *>(random), sizeof random).toHex());
    auto lease = std::make_shared<Lease>();
    // Nothing but the web is fetched: a token for anything else serves nothing.
    if (NetworkRules::isFetchable(remote)) {
        lease->slots.insert(0, {remote.toEncoded()});
    }
    std::lock_guard lock(m_mutex);
    m_leases.insert(token, std::move(lease));
    return token;
}

void MediaRelayRegistry::remove(const QString &token)
{
    std::lock_guard lock(m_mutex);
    m_leases.remove(token);
}

std::shared_ptr<MediaRelayRegistry::Lease> MediaRelayRegistry::lease(const QString &token) const
{
    std::lock_guard lock(m_mutex);
    return m_leases.value(token);
}

std::optional<MediaRelayRegistry::Entry> MediaRelayRegistry::entryAt(const QString &path) const
{
    const QStringList parts = path.split(u'/');
    if (parts.size() != 3 || !parts.at(0).isEmpty())
        return std::nullopt;
    bool numeric = false;
    const qint64 index = parts.at(2).section(u'.', 0, 0).toLongLong(&numeric);
    const std::shared_ptr<Lease> found = numeric ? lease(parts.at(1)) : nullptr;
    if (!found)
        return std::nullopt;
    std::lock_guard lock(found->mutex);
    const auto slot = found->slots.constFind(index);
    if (slot == found->slots.cend())
        return std::nullopt;
    return Entry{parts.at(1), index, QUrl::fromEncoded(slot->remote)};
}

MediaRelayRegistry::Naming MediaRelayRegistry::name(const QString &token, qint64 playlist, const QList<QUrl> &named)
{
    const std::shared_ptr<Lease> found = lease(token);
    if (!found)
        return {{}, Refusal::Forgotten};
    QByteArrayList keys;
    keys.reserve(named.size());
    for (const QUrl &remote : named)
        keys.append(NetworkRules::isFetchable(remote) ? remote.toEncoded() : QByteArray());
    QList<qint64> indexes(named.size(), -1);
    {
        std::lock_guard lock(found->mutex);
        if (!found->slots.contains(playlist))
            return {{}, Refusal::Forgotten}; // while it was fetched
        if (const Refusal refusal = found->refusal(playlist, keys); refusal != Refusal::None) {
            found->release(found->named.take(playlist));
            return {{}, refusal};
        }
        // This version holds each address it names once, however often it names it; what only the
        // earlier version named goes.
        const quint64 naming = ++found->namings;
        QList<qint64> holding;
        holding.reserve(keys.size());
        for (qsizetype at = 0; at < keys.size(); ++at) {
            if (keys.at(at).isEmpty())
                continue;
            const Lease::Key key{playlist, keys.at(at)};
            auto known = found->indexes.constFind(key);
            if (known == found->indexes.cend()) {
                known = found->indexes.insert(key, found->next);
                found->slots.insert(found->next++, {keys.at(at), playlist});
            }
            Lease::Slot &slot = found->slots[*known];
            if (slot.naming != naming) {
                slot.naming = naming;
                holding.append(*known);
            }
            indexes[at] = *known;
        }
        QList<qint64> dropped = found->named.value(playlist);
        dropped.removeIf([&](qint64 index) { return found->slots.constFind(index)->naming == naming; });
        found->release(std::move(dropped));
        found->named.insert(playlist, holding);
        if (found->slots.size() > maxAddressesPerLease) {
            found->release(found->named.take(playlist));
            return {{}, Refusal::TooMany};
        }
    }
    const QByteArray prefix = addressPrefix(token);
    QByteArrayList addresses;
    addresses.reserve(named.size());
    for (qsizetype at = 0; at < named.size(); ++at)
        addresses.append(encodedAddress(prefix, indexes.at(at), keys.at(at)));
    return {addresses};
}

QUrl MediaRelayRegistry::address(const QString &token, qint64 index, const QUrl &remote) const
{
    return QUrl::fromEncoded(encodedAddress(addressPrefix(token), index, remote.toEncoded()));
}

QByteArray MediaRelayRegistry::addressPrefix(const QString &token) const
{
    return "http://127.0.0.1:" + QByteArray::number(m_port.load()) + '/' + token.toLatin1() + '/';
}

qsizetype MediaRelayRegistry::size(const QString &token) const
{
    const std::shared_ptr<Lease> found = lease(token);
    if (!found)
        return 0;
    std::lock_guard lock(found->mutex);
    return found->slots.size();
}

QByteArray MediaRelayRegistry::encodedAddress(const QByteArray &prefix, qint64 index, const QByteArray &remote)
{
    // The remote file's extension, if it is a plain one: its last path segment's, before any query.
    QByteArrayView path(remote);
    for (const char end : {'?', '#'}) {
        if (const qsizetype at = path.indexOf(end); at >= 0)
            path = path.first(at);
    }
    const QByteArrayView name = path.sliced(path.lastIndexOf('/') + 1);
    const qsizetype dot = name.lastIndexOf('.');
    const QByteArrayView extension = dot < 0 ? QByteArrayView() : name.sliced(dot + 1);
    const bool plainExtension = !extension.isEmpty() && extension.size() <= 5
                                && std::all_of(extension.begin(), extension.end(),
                                               [](char c) { return std::isalnum(uchar(c)); });
    QByteArray address;
    address.reserve(prefix.size() + 26);
    address += prefix;
    address += QByteArray::number(index);
    if (plainExtension) {
        address += '.';
        address += extension;
    }
    return address;
}

} // namespace platform
