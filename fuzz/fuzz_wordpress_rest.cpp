// A site's WordPress REST answer, also read as the answer to a post's attachment request.
#include "FuzzInput.h"
#include "WordpressAnswer.h"
#include "articles/wordpress/RestApiProvider.h"
#include "platform/network/HttpResponse.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (const auto answer = FuzzInput::json(data, size))
        readWordpressAnswer(RestApiProvider(), *answer);
    platform::HttpResponse attachments;
    attachments.statusCode = 200;
    attachments.body = FuzzInput::bytes(data, size);
    RestApiProvider::parseAttachments(attachments, std::make_shared<WPPost>());
    return 0;
}
