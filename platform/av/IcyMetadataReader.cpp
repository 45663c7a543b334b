/*
 * Splits an ICY stream that arrives in arbitrary pieces into audio runs of m_metaInterval bytes,
 * each followed by one length byte and a metadata block of sixteen times that length. read() walks
 * each piece through these three states, keeping m_audioLeft, m_blockLeft and m_block between
 * calls so that a cut anywhere picks up where it stopped. titleOf() then parses each completed
 * block on its own.
 */
#include "platform/av/IcyMetadataReader.h"

#include <QStringDecoder>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace platform {
namespace {

QString decoded(QByteArrayView text)
{
    // Stateless, so each block's value is judged alone; any invalid UTF-8 falls back to Latin-1,
    // which accepts every byte.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString decoded = utf8(text);
    return utf8.hasError() ? QString::fromLatin1(text) : decoded;
}

std::optional<QString> nonEmpty(const QString &text)
{
    const QString trimmed = text.trimmed();
    return trimmed.isEmpty() ? std::nullopt : std::optional(trimmed);
}

} // namespace

IcyMetadataReader::IcyMetadataReader(qsizetype metaInterval)
    : m_metaInterval(std::max<qsizetype>(metaInterval, 0))
    , m_audioLeft(m_metaInterval)
{
}

QList<IcyMetadataReader::Title> IcyMetadataReader::read(QByteArrayView bytes, const AudioSink &audio)
{
    QList<Title> titles;
    if (m_metaInterval == 0) {
        if (!bytes.isEmpty())
            audio(bytes);
        return titles;
    }
    // An empty block (length byte 0) completes without further bytes.
    while (!bytes.isEmpty() || m_blockLeft == 0) {
        // Audio comes first, then the length byte, then the block's bytes.
        if (m_blockLeft < 0 && m_audioLeft > 0) {
            const qsizetype count = std::min(m_audioLeft, bytes.size());
            audio(bytes.first(count));
            m_audioLeft -= count;
            bytes = bytes.sliced(count);
        } else if (m_blockLeft < 0) {
            // A length byte of 2 gives a 32-byte block; 0 gives an empty block, which the last
            // branch completes on the next pass without needing more bytes.
            m_blockLeft = qsizetype(uchar(bytes.front())) * 16;
            m_block.clear();
            bytes = bytes.sliced(1);
        } else {
            const qsizetype count = std::min(m_blockLeft, bytes.size());
            m_block.append(bytes.first(count));
            m_blockLeft -= count;
            bytes = bytes.sliced(count);
            if (m_blockLeft == 0) {
                if (const auto title = titleOf(m_block))
                    titles.append(*title);
                // Back to audio: the next length byte comes after another full interval.
                m_blockLeft = -1;
                m_audioLeft = m_metaInterval;
            }
        }
    }
    return titles;
}

std::optional<IcyMetadataReader::Title> IcyMetadataReader::titleOf(QByteArrayView block)
{
    // NUL padding is dropped first; a NUL left inside the value still makes the block malformed.
    while (block.endsWith('\0'))
        block.chop(1);
    constexpr QByteArrayView key = "StreamTitle='";
    const qsizetype keyAt = block.indexOf(key);
    if (keyAt < 0)
        return std::nullopt;
    const qsizetype start = keyAt + key.size();
    // The value ends at "';" (titles may hold apostrophes); some stations leave out the last ';'.
    qsizetype end = block.indexOf("';", start);
    // For example, a block of "StreamTitle='A - B'" with no closing ';' ends at its last
    // apostrophe.
    if (end < 0 && block.size() > start && block.endsWith('\''))
        end = block.size() - 1;
    if (end < 0 || block.sliced(start, end - start).contains('\0'))
        return std::nullopt;

    const QString text = decoded(block.sliced(start, end - start));
    const qsizetype separator = text.indexOf(" - "_L1);
    // "A - B" gives artist "A" and track "B"; " - B" gives no artist, since an empty trimmed side
    // counts as absent.
    if (separator < 0)
        return Title{std::nullopt, nonEmpty(text)};
    return Title{nonEmpty(text.left(separator)), nonEmpty(text.mid(separator + 3))};
}

} // namespace platform
