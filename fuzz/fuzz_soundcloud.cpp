// A page of SoundCloud tracks.
#include "FuzzInput.h"
#include "listkit/records/SoundCloudSong.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // Bytes that fail to read as JSON end the run; only a read value reaches parseTracks.
    if (const auto answer = FuzzInput::json(data, size))
        SoundCloudSong::parseTracks(*answer);
    return 0;
}
