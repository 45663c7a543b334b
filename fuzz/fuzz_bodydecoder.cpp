// An answer's body under a Content-Encoding the transport undoes. The first byte chooses gzip or
// deflate, the second the size of the pieces the body arrives in; the rest is the body.
#include "FuzzInput.h"
#include "platform/network/BodyDecoder.h"

#include <algorithm>
#include <cstdlib>

namespace {

struct Decoded
{
    QByteArray bytes;
    bool valid = true;
    bool complete = false;
};

Decoded decode(QByteArrayView encoding, QByteArrayView body, qsizetype pieceSize)
{
    const std::unique_ptr<platform::BodyDecoder> decoder = platform::BodyDecoder::forEncoding(encoding);
    Decoded decoded;
    for (qsizetype offset = 0; offset < body.size() && decoded.valid; offset += pieceSize)
        decoded.valid = decoder->decode(body.sliced(offset, std::min(pieceSize, body.size() - offset)), decoded.bytes);
    decoded.complete = decoder->isComplete();
    return decoded;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 2)
        return 0;
    const QByteArrayView encoding = data[0] % 2 ? "deflate" : "gzip";
    const qsizetype pieceSize = data[1] + 1;
    const QByteArrayView body(data + 2, qsizetype(size - 2));
    // However the body arrives, it decodes to the same, and is judged the same.
    const Decoded whole = decode(encoding, body, qMax<qsizetype>(1, body.size()));
    const Decoded inPieces = decode(encoding, body, pieceSize);
    if (whole.valid != inPieces.valid
        || (whole.valid && (whole.bytes != inPieces.bytes || whole.complete != inPieces.complete)))
        std::abort();
    return 0;
}
