#pragma once

#include <QByteArray>
#include <QByteArrayList>
#include <QHash>
#include <QList>
#include <QString>
#include <QUrl>
#include <atomic>
#include <memory>
#include <mutex>
#include <optional>

namespace platform {

// The remote addresses the media relay may fetch, and the loopback addresses that stand for them.
// Each leased address gets an unguessable token: it is entry 0 under that token. The addresses a
// playlist names join it as entries of that playlist's own, for as long as its latest version names
// them, so that a live playlist that names new segments at every reload does not grow the registry.
// So every entry but 0 has one playlist above it, and a chain of them up to entry 0: the chain
// through which the back end came to its address. A loopback address names its token and entry,
// and keeps only the remote file's extension (the back end guesses formats from it), never its
// host, path or query. Entries are never numbered again, so an old loopback address never reaches a
// newer remote one. Any thread.
class MediaRelayRegistry
{
public:
    // However many playlists it has, a lease holds no more addresses than this: a playlist whose
    // latest version would take it further is refused, and lets go of what it named.
    static constexpr qsizetype maxAddressesPerLease = 250000;
    // How deep playlists nest: a master playlist and the media playlists it names, which name what
    // is played. A playlist deeper down is refused, so that a server that names a new playlist
    // each time cannot lead the back end on for ever.
    static constexpr qsizetype maxPlaylistNesting = 2;

    // Where the relay listens; set once, before the first token is handed out.
    void setPort(quint16 port);

    // A new token with remote as its entry 0 (none when remote is no web address).
    QString add(const QUrl &remote);
    void remove(const QString &token);

    struct Entry
    {
        QString token;
        qint64 index = 0;
        QUrl remote;
    };
    // The entry a loopback address's path names, if it still stands.
    std::optional<Entry> entryAt(const QString &path) const;
    // Why the latest version of a playlist is not passed on.
    enum class Refusal {
        None,
        Forgotten, // its token has gone, or no playlist above it names it any more
        TooMany,   // the lease would hold more than maxAddressesPerLease addresses
        LeadsBack, // it names itself or a playlist of its chain, and so would be fetched for ever
        TooDeep,   // it lies deeper than maxPlaylistNesting
    };
    struct Naming
    {
        QByteArrayList addresses; // one for each address named, in its order; none when refused
        Refusal refusal = Refusal::None;
    };
    // The loopback addresses for what the latest version of the playlist at entry playlist names,
    // in its order: each address becomes an entry or keeps the one it has, and what only earlier
    // versions named is forgotten. An invalid address gets one that serves nothing. A refused
    // version names nothing, and what earlier versions named is forgotten.
    Naming name(const QString &token, qint64 playlist, const QList<QUrl> &named);
    // The loopback address of an entry.
    QUrl address(const QString &token, qint64 index, const QUrl &remote) const;
    // How many addresses the token's lease holds now (0 once it has gone).
    qsizetype size(const QString &token) const;

private:
    struct Lease;

    std::shared_ptr<Lease> lease(const QString &token) const;
    // What every loopback address of token begins with.
    QByteArray addressPrefix(const QString &token) const;
    // prefix names the relay and the token; remote is encoded.
    static QByteArray encodedAddress(const QByteArray &prefix, qint64 index, const QByteArray &remote);

    std::atomic<quint16> m_port = 0;
    mutable std::mutex m_mutex; // guards m_leases; each lease guards its own entries
    QHash<QString, std::shared_ptr<Lease>> m_leases;
};

} // namespace platform
