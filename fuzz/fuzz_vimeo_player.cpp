// The configuration document Vimeo's embedded player loads: the playable files of one video.
#include "FuzzInput.h"
#include "media/vimeo/VimeoVideoExtractor.h"
#include "platform/network/HttpResponse.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    VimeoVideoExtractor extractor(QStringLiteral("76979871"), nullptr);
    int completions = 0;
    extractor.setCompletion([&completions](const auto &, const auto &) { ++completions; });
    platform::HttpResponse response;
    response.statusCode = 200;
    response.body = FuzzInput::bytes(data, size);
    extractor.handleConfigResponse(response);
    // Whatever the document, the extraction reports exactly once.
    if (completions != 1)
        std::abort();
    return 0;
}
