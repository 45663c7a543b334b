// The pins of a Pinterest board.
#include "FuzzInput.h"
#include "social/pinterest/PinterestProvider.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (const auto answer = FuzzInput::json(data, size))
        PinterestProvider().parseRequest(*answer);
    return 0;
}
