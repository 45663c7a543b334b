// The configuration cache as read back from disk, where anything may have damaged it.
#include "FuzzInput.h"
#include "app/config/ConfigCodec.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QString error;
    ConfigCodec::decode(FuzzInput::bytes(data, size), &error);
    return 0;
}
