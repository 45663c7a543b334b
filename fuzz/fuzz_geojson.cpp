// A map layer in GeoJSON.
#include "FuzzInput.h"
#include "platform/geo/GeoJsonParser.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    platform::GeoJsonParser(FuzzInput::bytes(data, size)).parse();
    return 0;
}
