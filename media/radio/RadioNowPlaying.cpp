/*
 * A function-local static, built on the first call, that lasts for the whole run.
 */
#include "media/radio/RadioNowPlaying.h"

std::optional<RadioNowPlaying> &radioNowPlaying()
{
    static std::optional<RadioNowPlaying> nowPlaying;
    return nowPlaying;
}
