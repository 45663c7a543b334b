#pragma once

#include <QByteArray>
#include <QList>

// A stream as internet radio stations send it with "icy-metaint": after every metaInterval bytes of
// audio comes one metadata block (blocks[i], then empty ones): a length byte counting 16-byte
// units, then the text padded with NULs. Audio left after the last full interval ends the stream.
inline QByteArray icyBlock(const QByteArray &text)
{
    const qsizetype units = (text.size() + 15) / 16;
    return char(units) + text + QByteArray(units * 16 - text.size(), '\0');
}

inline QByteArray icyStream(qsizetype metaInterval, const QByteArray &audio, const QList<QByteArray> &blocks)
{
    QByteArray stream;
    stream.reserve(audio.size() + audio.size() / metaInterval * 16 + blocks.size() * 4096);
    qsizetype offset = 0;
    for (qsizetype index = 0; offset + metaInterval <= audio.size(); ++index, offset += metaInterval) {
        stream += QByteArrayView(audio).sliced(offset, metaInterval);
        stream += icyBlock(index < blocks.size() ? blocks.at(index) : QByteArray());
    }
    return stream + audio.sliced(offset);
}
