// A page of tweets (a timeline or a search).
#include "FuzzInput.h"
#include "social/twitter/TwitterProvider.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (const auto answer = FuzzInput::json(data, size))
        TwitterProvider().parseRequest(*answer);
    return 0;
}
