#pragma once

#include <QString>

class QThread;

namespace platform {

// A new thread running its event loop, for work that may wait on the outside world (a media back
// end's open, a stream's connection). Its owner never waits for it: it ends it with
// endDetachedThread, and the thread ends as soon as the call in progress has returned; objects
// moved onto it go with it when connected to its finished signal. Ended threads are deleted as new
// ones start; the process waits a moment for those still running only as it exits, once the relay
// they may be reading from has closed. Call on the main thread.
QThread *startDetachedThread(const QString &name);

// Asks thread to end once the call in progress has returned. Work posted to it that asks
// isInterruptionRequested() first does not begin any more.
void endDetachedThread(QThread *thread);

} // namespace platform
