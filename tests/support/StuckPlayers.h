#pragma once

#include "IdleLimitOff.h"
#include "SilentServer.h"

#include <QObject>
#include <memory>
#include <vector>

// Players that are stuck opening: each asks a silent server of its own for its medium (one origin
// each, so that no origin's limit of connections keeps a request short of its server), whose answer
// never comes, and while it lives nothing but the players' end or the app's ends those requests.
// The players are owner's children; the servers stay.
class StuckPlayers
{
public:
    StuckPlayers(int count, QObject *owner);

    // Waits until every request has reached its server; whether they all did.
    [[nodiscard]] bool waitUntilStuck() const;
    // How many of the requests are still open.
    int openConnections() const;

private:
    IdleLimitOff m_idleLimitOff;
    std::vector<std::unique_ptr<SilentServer>> m_servers;
};
