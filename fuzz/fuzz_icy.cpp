// An internet radio stream with metadata blocks. The first byte sets the metadata interval, the
// second the size of the reads the stream arrives in; the rest is the stream.
#include "FuzzInput.h"
#include "platform/av/IcyMetadataReader.h"

#include <algorithm>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 2)
        return 0;
    const qsizetype metaInterval = data[0];
    const qsizetype readSize = data[1] + 1;
    const QByteArrayView stream(data + 2, qsizetype(size - 2));

    platform::IcyMetadataReader reader(metaInterval);
    qsizetype audioBytes = 0;
    for (qsizetype offset = 0; offset < stream.size(); offset += readSize)
        reader.read(stream.sliced(offset, std::min(readSize, stream.size() - offset)),
                    [&audioBytes](QByteArrayView audio) { audioBytes += audio.size(); });
    // Audio is never made up: at most what came in.
    if (audioBytes > stream.size())
        std::abort();
    platform::IcyMetadataReader::titleOf(stream);
    return 0;
}
