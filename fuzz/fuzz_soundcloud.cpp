// A page of SoundCloud tracks.
#include "FuzzInput.h"
#include "listkit/records/SoundCloudSong.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    SoundCloudSong::parseTracks(FuzzInput::bytes(data, size));
    return 0;
}
