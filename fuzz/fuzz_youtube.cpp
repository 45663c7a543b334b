// A page of the YouTube Data API (playlist items or search results).
#include "FuzzInput.h"
#include "app/config/Config.h"
#include "media/youtube/YoutubePage.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (const auto answer = FuzzInput::json(data, size))
        YoutubePage::fromAnswer(*answer, Config::youtubeWebRoot());
    return 0;
}
