#pragma once

#include <QObject>

namespace platform {

// What the player page may call in the app, over the web channel: only these reports.
class YoutubePlayerBridge : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    Q_INVOKABLE void playerReady() { Q_EMIT ready(); }
    Q_INVOKABLE void playerStateChanged(int state) { Q_EMIT stateChanged(state); }

Q_SIGNALS:
    void ready();
    void stateChanged(int state);
};

} // namespace platform
