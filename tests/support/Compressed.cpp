/*
 * Compresses bytes in one pass with zlib at best compression, for tests that need compressed
 * response bodies; the window-bits value picks the wrapper.
 */
#include "Compressed.h"

#include <zlib.h>

namespace {

QByteArray compressed(const QByteArray &bytes, int windowBits)
{
    z_stream stream{};
    deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, windowBits, 8, Z_DEFAULT_STRATEGY);
    // deflateBound gives the largest output for this input; the 32 extra bytes are slack, and the
    // buffer is cut to total_out afterwards.
    QByteArray out(qsizetype(deflateBound(&stream, uLong(bytes.size()))) + 32, Qt::Uninitialized);
    stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(bytes.constData()));
    stream.avail_in = uInt(bytes.size());
    stream.next_out = reinterpret_cast<Bytef *>(out.data());
    stream.avail_out = uInt(out.size());
    deflate(&stream, Z_FINISH);
    out.resize(qsizetype(stream.total_out));
    deflateEnd(&stream);
    return out;
}

} // namespace

QByteArray gzipped(const QByteArray &bytes)
{
    // Adding 16 to the window bits makes zlib write a gzip header and trailer instead of the zlib
    // wrapper.
    return compressed(bytes, MAX_WBITS + 16);
}

QByteArray deflated(const QByteArray &bytes)
{
    return compressed(bytes, MAX_WBITS);
}
