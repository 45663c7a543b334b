#include "platform/av/MediaRelayRegistry.h"

#include "platform/network/NetworkAccess.h"

#include <QRandomGenerator>
#include <QSet>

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
    };

    std::mutex mutex;
    QHash<qint64, Slot> slots;
    QHash<QByteArray, qint64> indexes;
    QHash<qint64, QList<qint64>> named; // by playlist entry: what its latest version names
    qint64 next = 1;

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
        QSet<qint64> kept;
        QHash<QByteArray, qint64> fresh;
        for (qsizetype at = 0; at < keys.size(); ++at) {
            if (keys.at(at).isEmpty())
                continue;
            if (const auto known = found->indexes.constFind(keys.at(at)); known != found->indexes.cend()) {
                indexes[at] = *known;
                kept.insert(*known);
            } else {
                fresh.insert(keys.at(at), -1);
            }
        }
        const QList<qint64> earlier = found->named.value(playlist);
        qsizetype forgotten = 0;
        for (const qint64 index : earlier)
            forgotten += !kept.contains(index) && found->slots.value(index).holders == 1;
        if (found->slots.size() - forgotten + fresh.size() > maxAddressesPerLease)
            return std::nullopt;

        // What this version names again is held before the earlier version lets go of it.
        for (const qint64 index : kept)
            ++found->slots[index].holders;
        found->release(earlier);
        QList<qint64> holding(kept.cbegin(), kept.cend());
        for (auto it = fresh.begin(); it != fresh.end(); ++it) {
            it.value() = found->next++;
            found->slots.insert(it.value(), {it.key()});
            found->indexes.insert(it.key(), it.value());
            holding.append(it.value());
        }
        found->named.insert(playlist, holding);
        for (qsizetype at = 0; at < keys.size(); ++at) {
            if (indexes.at(at) < 0 && !keys.at(at).isEmpty())
                indexes[at] = fresh.value(keys.at(at));
        }
    }
    QByteArrayList addresses;
    addresses.reserve(named.size());
    for (qsizetype at = 0; at < named.size(); ++at)
        addresses.append(encodedAddress(token, indexes.at(at), named.at(at)));
    return addresses;
}

QUrl MediaRelayRegistry::address(const QString &token, qint64 index, const QUrl &remote) const
{
    return QUrl::fromEncoded(encodedAddress(token, index, remote));
}

qsizetype MediaRelayRegistry::size(const QString &token) const
{
    const std::shared_ptr<Lease> found = lease(token);
    if (!found)
        return 0;
    std::lock_guard lock(found->mutex);
    return found->slots.size();
}

QByteArray MediaRelayRegistry::encodedAddress(const QString &token, qint64 index, const QUrl &remote) const
{
    const QString name = remote.fileName();
    const qsizetype dot = name.lastIndexOf(u'.');
    const QStringView extension = dot < 0 ? QStringView() : QStringView(name).sliced(dot + 1);
    const bool plainExtension = !extension.isEmpty() && extension.size() <= 5
                                && std::all_of(extension.begin(), extension.end(),
                                               [](QChar c) { return c.unicode() < 128 && c.isLetterOrNumber(); });
    QByteArray address = "http://127.0.0.1:" + QByteArray::number(m_port.load()) + '/' + token.toLatin1() + '/'
                         + QByteArray::number(index);
    if (plainExtension)
        address += '.' + extension.toLatin1();
    return address;
}

} // namespace platform
