// A page of a Tumblr blog's posts, of which the photo posts count.
#include "FuzzInput.h"
#include "platform/network/HttpResponse.h"
#include "social/photos/TumblrProvider.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    platform::HttpResponse response;
    response.body = FuzzInput::bytes(data, size);
    TumblrProvider().parseRequest({QStringLiteral("harbour")}, response.text());
    return 0;
}
