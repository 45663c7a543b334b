/*
 * Turns percent escapes into raw bytes first, then decodes those bytes strictly as UTF-8. Either a
 * malformed escape or invalid UTF-8 leaves the result unset.
 */
#include "platform/foundation/PercentDecoded.h"

#include <QStringDecoder>

namespace platform {
namespace {

int hexValue(char digit)
{
    if (digit >= '0' && digit <= '9')
        return digit - '0';
    if (digit >= 'a' && digit <= 'f')
        return digit - 'a' + 10;
    if (digit >= 'A' && digit <= 'F')
        return digit - 'A' + 10;
    return -1;
}

} // namespace

std::optional<QString> percentDecoded(QStringView text)
{
    const QByteArray encoded = text.toUtf8();
    QByteArray bytes;
    bytes.reserve(encoded.size());
    for (qsizetype index = 0; index < encoded.size(); ++index) {
        if (encoded[index] != '%') {
            bytes.append(encoded[index]);
            continue;
        }
        // high is read only when two more bytes follow the "%", and low only when high was a hex
        // digit. So a trailing "%4" or "%G1" gives unset. Example: "%41" gives 4*16+1 = 65, an
        // "A".
        const int high = index + 2 < encoded.size() ? hexValue(encoded[index + 1]) : -1;
        const int low = high >= 0 ? hexValue(encoded[index + 2]) : -1;
        if (low < 0)
            return std::nullopt;
        bytes.append(char(high * 16 + low));
        index += 2;
    }
    // A leading byte order mark is part of the value, not a marker to drop.
    QStringDecoder utf8(QStringDecoder::Utf8,
                        QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    QString decoded = utf8.decode(bytes);
    // This catches bytes that are not UTF-8, such as the lone 0xFF that "%FF" yields.
    if (utf8.hasError())
        return std::nullopt;
    return decoded;
}

} // namespace platform
