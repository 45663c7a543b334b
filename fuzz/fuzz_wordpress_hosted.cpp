// The hosted WordPress service's answer (posts carry their attachments inline).
#include "FuzzInput.h"
#include "WordpressAnswer.h"
#include "articles/wordpress/JetPackProvider.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (const auto answer = FuzzInput::json(data, size))
        readWordpressAnswer(JetPackProvider(), *answer);
    return 0;
}
