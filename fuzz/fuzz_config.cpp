// The configuration as it comes from the web: parsed into sections, which the cache must give back
// unchanged.
#include "FuzzInput.h"
#include "KeptConfig.h"
#include "app/config/ConfigCacheWriter.h"
#include "app/config/ConfigCodec.h"
#include "app/config/ConfigParser.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    KeptConfig kept;
    ConfigParser parser;
    parser.setDelegate(&kept);
    parser.parseConfigData(FuzzInput::bytes(data, size));
    // A parse that succeeds queues a cache write; one at a time keeps the queue from growing.
    ConfigCacheWriter::waitForWrites();
    if (kept.sections) {
        QString error;
        if (ConfigCodec::decode(ConfigCodec::encode(*kept.sections), &error) != kept.sections)
            std::abort();
    }
    return 0;
}
