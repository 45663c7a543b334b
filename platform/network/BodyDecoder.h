#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <memory>

namespace platform {

// Undoes an answer's gzip or deflate encoding as its bytes arrive, and knows whether the encoded
// body has come to the end its format marks: an answer cut short can look whole to the connection
// (one that ends with the connection, or a chunked one), never to the decoder.
class BodyDecoder
{
public:
    // One for a Content-Encoding value; none for an identity body or an encoding it does not undo.
    static std::unique_ptr<BodyDecoder> forEncoding(QByteArrayView contentEncoding);

    ~BodyDecoder();
    BodyDecoder(const BodyDecoder &) = delete;
    BodyDecoder &operator=(const BodyDecoder &) = delete;

    // Appends what encoded decodes to; false once the body is not valid in its encoding.
    bool decode(QByteArrayView encoded, QByteArray &decoded);
    // Whether the encoded body has ended where its format says it ends; an empty body has nothing to
    // end (a server may announce an encoding and send no body at all).
    bool isComplete() const { return m_complete || (!m_stream && m_start.isEmpty()); }

private:
    enum class Format { Gzip, Deflate };
    explicit BodyDecoder(Format format);
    bool start();
    bool inflateAll(QByteArrayView encoded, QByteArray &decoded);

    struct Stream;
    const Format m_format;
    QByteArray m_start;               // the first bytes, until they show the stream's wrapping
    std::unique_ptr<Stream> m_stream; // from then on
    bool m_complete = false;
};

} // namespace platform
