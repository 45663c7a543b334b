// A page of a Flickr gallery or photo set, with or without the service's "jsonFlickrApi(...)"
// wrapper.
#include "FuzzInput.h"
#include "platform/network/HttpResponse.h"
#include "social/photos/FlickrProvider.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    platform::HttpResponse response;
    response.body = FuzzInput::bytes(data, size);
    const QString body = response.text();
    const FlickrProvider provider;
    provider.parseRequest({QStringLiteral("72157"), QStringLiteral("gallery")}, body);
    provider.parseRequest({QStringLiteral("72157"), QStringLiteral("photoset")}, body);
    return 0;
}
