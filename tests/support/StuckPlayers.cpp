/*
 * Starts one player per silent server, each asking its own server for a path, then waits until
 * each server has counted exactly one whole request, and sums the servers' open connections.
 */
#include "StuckPlayers.h"

#include "WaitLimit.h"
#include "platform/av/MediaPlayer.h"

#include <algorithm>

StuckPlayers::StuckPlayers(int count, QObject *owner)
{
    for (int n = 0; n < count; ++n) {
        const auto &server = m_servers.emplace_back(std::make_unique<SilentServer>());
        platform::MediaPlayer *player = platform::MediaPlayer::create(owner);
        player->setSource(server->url(QStringLiteral("/held.mp4")));
        player->play();
    }
}

bool StuckPlayers::waitUntilStuck() const
{
    return waitUntil([this] {
        // A server that has seen a second request also keeps the wait from succeeding.
        return std::all_of(m_servers.begin(), m_servers.end(),
                           [](const auto &server) { return server->requests() == 1; });
    });
}

int StuckPlayers::openConnections() const
{
    int open = 0;
    for (const auto &server : m_servers)
        open += server->openConnections();
    return open;
}
