// A page of the Vimeo API's videos.
#include "FuzzInput.h"
#include "media/vimeo/VimeoPage.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (const auto answer = FuzzInput::json(data, size))
        VimeoPage::fromAnswer(*answer);
    return 0;
}
