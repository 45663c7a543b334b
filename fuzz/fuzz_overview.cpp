// An overview list: the tabs of a configuration's overview screen.
#include "FuzzInput.h"
#include "KeptConfig.h"
#include "app/config/ConfigParser.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    KeptConfig kept;
    ConfigParser parser;
    parser.setDelegate(&kept);
    parser.parseOverviewData(FuzzInput::bytes(data, size));
    return 0;
}
