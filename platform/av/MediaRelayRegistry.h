#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QUrl>
#include <atomic>
#include <mutex>
#include <optional>

namespace platform {

// The remote addresses the media relay may fetch, and the loopback addresses that stand for them.
// Each leased address gets an unguessable token: it is entry 0 under that token, and the
// addresses its playlists name join it as further entries. A loopback address names its token and
// entry, and keeps only the remote file's extension (the back end guesses formats from it), never
// its host, path or query. Any thread.
class MediaRelayRegistry
{
public:
    // Where the relay listens; set once, before the first token is handed out.
    void setPort(quint16 port);

    // A new token with remote as its entry 0 (none when remote is no web address).
    QString add(const QUrl &remote);
    void remove(const QString &token);

    struct Entry
    {
        QString token;
        QUrl remote;
    };
    // The entry a loopback address's path names, if its token still stands.
    std::optional<Entry> entryAt(const QString &path) const;
    // The loopback address of remote under token, made an entry when new; one that serves nothing
    // when remote is no web address or the token has gone.
    QUrl relayAddress(const QString &token, const QUrl &remote);
    // The loopback address of an entry.
    QUrl address(const QString &token, int index, const QUrl &remote) const;

private:
    struct Entries
    {
        QList<QUrl> remotes;
        QHash<QUrl, int> indexes;
    };

    std::atomic<quint16> m_port = 0;
    mutable std::mutex m_mutex;
    QHash<QString, Entries> m_tokens;
};

} // namespace platform
