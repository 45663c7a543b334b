#pragma once

namespace platform {

// Package-wide options of the video player view, set once at start-up before any player exists.
class VideoPlayerDefaults
{
public:
    // How the player's controls show: 0 none, 1 embedded, 2 in full screen.
    static void setControlsMode(int mode);
    static int controlsMode();
    // Whether a player starts on its own once it is shown.
    static void setAutoPlay(bool on);
    static bool autoPlay();
};

} // namespace platform
