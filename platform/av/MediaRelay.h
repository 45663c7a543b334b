#pragma once

#include <QString>
#include <QUrl>
#include <memory>

namespace platform {

// Media reaches the media back end through this app's own network access. The back end would
// fetch an https address by itself without checking the certificate, so a player is given a
// loopback address instead: the relay, on a thread of its own, fetches the remote address with
// the app's network access (NetworkAccess: certificates checked against the system's trust, never
// an address less safe than the one that led there, its limits) and passes the bytes on, byte
// ranges included, so that seeking works. HLS playlists are rewritten on their way, so that every
// playlist, segment and key they name comes through the relay as well. A remote failure answers
// the back end with an error, which the player reports as it reports any address it cannot open.
//
// Loopback addresses are unguessable and carry nothing of the remote address but its extension;
// only what the app has leased is served, and only while the lease lives: as it ends, the relay
// closes every connection that serves it, with its fetch upstream. The relay ends as the app exits
// (ApplicationExit), once the players have been asked to end: an open that waits on it then fails.
class MediaRelay
{
    class Service;

public:
    class Lease
    {
    public:
        Lease(std::shared_ptr<Service> service, QString token, QUrl address);
        // Ends it: nothing more is served for it, and what is being served closes at once.
        ~Lease();
        Lease(const Lease &) = delete;
        Lease &operator=(const Lease &) = delete;

        // Where the media back end fetches the remote address.
        QUrl address() const { return m_address; }
        // How many remote addresses it serves now: the leased one and what its playlists name.
        qsizetype addressCount() const;

    private:
        const std::shared_ptr<Service> m_service;
        const QString m_token;
        const QUrl m_address;
    };

    // A loopback address for remote (an http or https address), served until the lease is gone.
    // Call on the main thread.
    static std::unique_ptr<Lease> lease(const QUrl &remote);
};

} // namespace platform
