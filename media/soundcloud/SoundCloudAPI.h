#pragma once

#include "listkit/records/SoundCloudSong.h"
#include "platform/network/HttpSession.h"

#include <QList>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

class QObject;

// The SoundCloud API: a client-credentials token, then pages of tracks fetched with that token.
// Every completion runs on the main thread in a later turn and is dropped when its context is gone.
class SoundCloudAPI
{
public:
    using Tracks = QList<std::shared_ptr<SoundCloudSong>>;
    // The token and whether one was obtained (an empty token when not).
    using TokenCompletion = std::function<void(const QString &token, bool obtained)>;
    // The tracks of the page, or no list and an error text.
    using TracksCompletion =
        std::function<void(const std::optional<Tracks> &tracks, const std::optional<QString> &error)>;

    // Made on first use; lives for the rest of the run.
    static SoundCloudAPI &shared();

    // Asks the API for a new token with the app's client id and secret; completes exactly once.
    static void requestAccessToken(QObject *context, TokenCompletion completion);

    // Fetches one page of tracks with token through sessionManager, whose adapter this call
    // replaces, and maps it on the pool; an error status still yields what its JSON body holds.
    // Completes exactly once.
    void requestTracks(const QString &token, const QString &address, QObject *context, TracksCompletion completion);

    platform::HttpSession &sessionManager() { return m_sessionManager; }

private:
    SoundCloudAPI() = default;

    platform::HttpSession m_sessionManager;
};
