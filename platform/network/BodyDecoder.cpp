#include "platform/network/BodyDecoder.h"

#include <utility>
#include <zlib.h>

namespace platform {
namespace {

constexpr int maxWindowBits = 15;
// What one inflate call writes at most.
constexpr qsizetype outputStepBytes = 64 * 1024;

// "deflate" is meant to be zlib's format, but servers also send a bare deflate stream: a zlib
// stream starts with a header whose two bytes are a multiple of 31 and name the deflate method.
bool startsWithZlibHeader(QByteArrayView bytes)
{
    const auto first = uchar(bytes.at(0));
    const auto second = uchar(bytes.at(1));
    return (first & 0x0f) == Z_DEFLATED && (first * 256 + second) % 31 == 0;
}

} // namespace

struct BodyDecoder::Stream
{
    z_stream zlib{};
    ~Stream() { inflateEnd(&zlib); }
};

std::unique_ptr<BodyDecoder> BodyDecoder::forEncoding(QByteArrayView contentEncoding)
{
    const QByteArray encoding = contentEncoding.trimmed().toByteArray().toLower();
    if (encoding == "gzip" || encoding == "x-gzip")
        return std::unique_ptr<BodyDecoder>(new BodyDecoder(Format::Gzip));
    if (encoding == "deflate")
        return std::unique_ptr<BodyDecoder>(new BodyDecoder(Format::Deflate));
    return nullptr;
}

BodyDecoder::BodyDecoder(Format format)
    : m_format(format)
{
}

BodyDecoder::~BodyDecoder() = default;

bool BodyDecoder::start()
{
    int windowBits = maxWindowBits + 16; // gzip's wrapping
    if (m_format == Format::Deflate)
        windowBits = startsWithZlibHeader(m_start) ? maxWindowBits : -maxWindowBits;
    m_stream = std::make_unique<Stream>();
    return inflateInit2(&m_stream->zlib, windowBits) == Z_OK;
}

bool BodyDecoder::decode(QByteArrayView encoded, QByteArray &decoded)
{
    if (m_stream)
        return inflateAll(encoded, decoded);
    // Both wrappings show in the first two bytes, which may come one at a time.
    m_start += encoded;
    if (m_start.size() < 2)
        return true;
    if (!start())
        return false;
    const QByteArray first = std::exchange(m_start, {});
    return inflateAll(first, decoded);
}

bool BodyDecoder::inflateAll(QByteArrayView encoded, QByteArray &decoded)
{
    z_stream &zlib = m_stream->zlib;
    zlib.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(encoded.data()));
    zlib.avail_in = uInt(encoded.size());
    while (zlib.avail_in > 0) {
        // Whatever follows the end of a gzip member is another member; anything after a deflate stream
        // is not part of the body.
        if (m_complete) {
            if (m_format == Format::Deflate || inflateReset(&zlib) != Z_OK)
                return false;
            m_complete = false;
        }
        const qsizetype before = decoded.size();
        decoded.resize(before + outputStepBytes);
        zlib.next_out = reinterpret_cast<Bytef *>(decoded.data() + before);
        zlib.avail_out = uInt(outputStepBytes);
        const int status = inflate(&zlib, Z_NO_FLUSH);
        decoded.resize(before + outputStepBytes - qsizetype(zlib.avail_out));
        if (status == Z_STREAM_END)
            m_complete = true;
        else if (status != Z_OK)
            return false; // a corrupt stream, or one that makes no progress with input and room left
    }
    return true;
}

} // namespace platform
