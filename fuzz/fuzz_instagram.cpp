// The media of an Instagram account (Graph API).
#include "FuzzInput.h"
#include "social/instagram/InstagramProvider.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (const auto answer = FuzzInput::json(data, size))
        InstagramProvider().parseRequest(*answer);
    return 0;
}
