#include "platform/av/NowPlayingCenter.h"

namespace platform {

NowPlayingCenter &NowPlayingCenter::shared()
{
    // Never destroyed: the playback session, which writes it, outlives every player.
    static NowPlayingCenter *instance = new NowPlayingCenter;
    return *instance;
}

void NowPlayingCenter::setNowPlayingInfo(const QVariantMap &info)
{
    if (info == m_info)
        return;
    m_info = info;
    Q_EMIT nowPlayingInfoChanged();
}

void NowPlayingCenter::setPlaying(bool playing)
{
    if (playing == m_playing)
        return;
    m_playing = playing;
    Q_EMIT playingChanged();
}

} // namespace platform
