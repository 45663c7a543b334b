#include "platform/av/MediaRelayRegistry.h"

#include "platform/network/NetworkAccess.h"

#include <QRandomGenerator>
#include <algorithm>
#include <cctype>

using namespace Qt::StringLiterals;

namespace platform {

// The entries of one token. An entry lives while something holds it: the lease holds entry 0, and
// each playlist's latest version holds what it names.
struct MediaRelayRegistry::Lease
{
    struct Slot
    {
        QByteArray remote; // encoded
        int holders = 1;
        quint64 naming = 0; // the last naming that held it
    };

    std::mutex mutex;
    QHash<qint64, Slot> slots;
    QHash<QByteArray, qint64> indexes;
    QHash<qint64, QList<qint64>> named; // by playlist entry: what its latest version names
    qint64 next = 1;
    quint64 namings = 0;

    // Lets go of each entry once; one that nothing holds any more is forgotten, and so is what it
    // named, if it was a playlist.
    void release(QList<qint64> entries)
    {
        while (!entries.isEmpty()) {
            const qint64 index = entries.takeLast();
            const auto slot = slots.find(index);
            if (slot == slots.end() || --slot->holders > 0)
                continue;
            indexes.remove(slot->remote);
            slots.erase(slot);
            entries += named.take(index);
        }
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
    if (NetworkAccess::isFetchable(remote)) {
        const QByteArray encoded = remote.toEncoded();
        lease->slots.insert(0, {encoded});
        lease->indexes.insert(encoded, 0);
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

std::optional<QByteArrayList> MediaRelayRegistry::name(const QString &token, qint64 playlist, const QList<QUrl> &named)
{
    const std::shared_ptr<Lease> found = lease(token);
    if (!found)
        return std::nullopt;
    QByteArrayList keys;
    keys.reserve(named.size());
    for (const QUrl &remote : named)
        keys.append(NetworkAccess::isFetchable(remote) ? remote.toEncoded() : QByteArray());
    QList<qint64> indexes(named.size(), -1);
    {
        std::lock_guard lock(found->mutex);
        if (!found->slots.contains(playlist))
            return std::nullopt; // forgotten while it was fetched
        // This version holds each address it names once, however often it names it, before the
        // earlier version lets go of what it held.
        const quint64 naming = ++found->namings;
        QList<qint64> holding;
        holding.reserve(keys.size());
        for (qsizetype at = 0; at < keys.size(); ++at) {
            if (keys.at(at).isEmpty())
                continue;
            auto known = found->indexes.find(keys.at(at));
            if (known == found->indexes.end()) {
                known = found->indexes.insert(keys.at(at), found->next);
                found->slots.insert(found->next++, {keys.at(at), 0});
            }
            Lease::Slot &slot = found->slots[*known];
            if (slot.naming != naming) {
                slot.naming = naming;
                ++slot.holders;
                holding.append(*known);
            }
            indexes[at] = *known;
        }
        found->release(found->named.value(playlist));
        found->named.insert(playlist, holding);
        if (found->slots.size() > maxAddressesPerLease) {
            found->release(found->named.take(playlist));
            return std::nullopt;
        }
    }
    const QByteArray prefix = addressPrefix(token);
    QByteArrayList addresses;
    addresses.reserve(named.size());
    for (qsizetype at = 0; at < named.size(); ++at)
        addresses.append(encodedAddress(prefix, indexes.at(at), keys.at(at)));
    return addresses;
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
