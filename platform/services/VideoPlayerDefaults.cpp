/*
 * Keeps the two player options in file statics, starting at controls mode 1 with autoplay on, and
 * logs each change.
 */
#include "platform/services/VideoPlayerDefaults.h"

#include "platform/foundation/Log.h"

namespace platform {

namespace {
int s_controlsMode = 1;
bool s_autoPlay = true;
} // namespace

void VideoPlayerDefaults::setControlsMode(int mode)
{
    // Stored as given, with no check against the documented values 0 to 2.
    s_controlsMode = mode;
    log(QStringLiteral("Video player: controls mode %1").arg(mode));
}

int VideoPlayerDefaults::controlsMode()
{
    return s_controlsMode;
}

void VideoPlayerDefaults::setAutoPlay(bool on)
{
    s_autoPlay = on;
    log(QStringLiteral("Video player: autoplay %1").arg(on ? QStringLiteral("on") : QStringLiteral("off")));
}

bool VideoPlayerDefaults::autoPlay()
{
    return s_autoPlay;
}

} // namespace platform
