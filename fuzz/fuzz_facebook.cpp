// The posts of a Facebook page (Graph API).
#include "FuzzInput.h"
#include "social/facebook/FacebookProvider.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (const auto answer = FuzzInput::json(data, size))
        FacebookProvider().parseRequest(*answer);
    return 0;
}
