#pragma once

#include <functional>

namespace platform {

// What the app ends as it exits, in this order, each stage once every step of the one before has
// returned:
//
// - Players: every player's and stream reader's thread is asked to end;
// - Relay: the media relay closes its server, connections and requests upstream, and its thread
//   ends: an open that waits on it fails at once;
// - NetworkAccesses: the app-wide network accesses end, with their requests;
// - Transfers: the network's transfer thread ends, and every connection with it;
// - PlayerThreads: the players' threads are waited for, a short while: with the relay gone none
//   waits on a server any more, and one still held ends with the process.
//
// Each stage leaves the next nothing to wait for: the relay goes only once no player will ask it
// anything more, and the players' threads are waited for last, once nothing they may be reading
// from is left. No stage delivers what was left for deletion: the steps run once the GUI part of
// the application has been torn down, where a widget deleted late crashes, so what must end at exit
// goes with its owner instead (a thumbnail job is its context's child).
enum class ExitStage { Players, Relay, NetworkAccesses, Transfers, PlayerThreads };

// Runs step at stage, after the steps already given for it, from one routine that runs while the
// application object still exists, on the main thread. Any thread.
void atApplicationExit(ExitStage stage, std::function<void()> step);

} // namespace platform
