/*
 * Builds a looping radio stream out of a playlist of WAV sounds. read parses each "sound seconds
 * title" line, repeats that sound's samples to fill the seconds given, appends them to one round
 * of audio and records where each entry ends. next serves a listener's stream: streamBytes gives
 * the open-length header once and then the round over and over, while the listener's count of
 * stream bytes decides where each title block goes. Everything is fixed once read returns; each
 * listener's progress lives in the Listener passed in, which is why next can be const.
 */
#include "DemoRadio.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QtEndian>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

struct Sound
{
    QByteArray format; // the "fmt " chunk's body
    QByteArray audio;  // the "data" chunk's body
};

// The format and samples of a RIFF WAVE file; none when it is not one.
std::optional<Sound> readWave(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray bytes = file.readAll();
    if (bytes.size() < 12 || !bytes.startsWith("RIFF") || bytes.mid(8, 4) != "WAVE")
        return std::nullopt;
    Sound sound;
    // Each chunk after the 12-byte RIFF header has a 4-byte id and a 4-byte little-endian size,
    // and an odd-sized body is followed by one pad byte, hence the size % 2 in the step. A body
    // cut short by the end of the file keeps what is there, since mid stops at the end.
    for (qsizetype at = 12; at + 8 <= bytes.size();) {
        const QByteArray id = bytes.mid(at, 4);
        const qsizetype size = qFromLittleEndian<quint32>(bytes.constData() + at + 4);
        const QByteArray body = bytes.mid(at + 8, size);
        if (id == "fmt ")
            sound.format = body;
        else if (id == "data")
            sound.audio = body;
        at += 8 + size + (size % 2);
    }
    // A format body shorter than 16 bytes lacks the byte rate and block align that read takes from
    // offsets 8 and 12.
    if (sound.format.size() < 16 || sound.audio.isEmpty())
        return std::nullopt;
    return sound;
}

QByteArray le32(quint32 value)
{
    QByteArray bytes(4, Qt::Uninitialized);
    qToLittleEndian(value, bytes.data());
    return bytes;
}

// A WAV header whose lengths say "unknown": a player reads on until the stream ends.
QByteArray openHeader(const QByteArray &format)
{
    constexpr quint32 openLength = 0xFFFFFFFF;
    return "RIFF" + le32(openLength) + "WAVE" + "fmt " + le32(quint32(format.size())) + format + "data"
           + le32(openLength);
}

// One metadata block: a length byte counting 16-byte units, then the text padded with NULs.
QByteArray icyBlock(const QByteArray &text)
{
    // Rounds up: 20 bytes of text take 2 units and 12 NULs of padding; empty text gives a lone
    // zero byte. The length byte holds at most 255 units, 4080 bytes of text.
    const qsizetype units = (text.size() + 15) / 16;
    return char(units) + text + QByteArray(units * 16 - text.size(), '\0');
}

} // namespace

std::optional<DemoRadio> DemoRadio::read(const QString &playlist, QString *error)
{
    QFile file(playlist);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = u"cannot read the radio playlist %1"_s.arg(playlist);
        return std::nullopt;
    }
    // A file name without blanks, whole seconds, and a title that takes the rest of the line.
    static const QRegularExpression entryLine(u"^(\\S+)\\s+(\\d+)\\s+(.+)$"_s);
    DemoRadio radio;
    QByteArray format;
    int lineNumber = 0;
    while (!file.atEnd()) {
        ++lineNumber;
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        const QRegularExpressionMatch entry = entryLine.match(line);
        const QString where = u"%1:%2"_s.arg(playlist).arg(lineNumber);
        if (!entry.hasMatch()) {
            *error = where + u": not \"sound seconds title\""_s;
            return std::nullopt;
        }
        // Sound names are relative to the playlist's own folder.
        const std::optional<Sound> sound = readWave(QFileInfo(playlist).dir().filePath(entry.captured(1)));
        // Each sound must have exactly the "fmt " body of the first, since one header describes
        // the whole stream.
        if (!sound || (!format.isEmpty() && sound->format != format)) {
            *error = where + u": %1 is not a WAV file in the format of the first sound"_s.arg(entry.captured(1));
            return std::nullopt;
        }
        format = sound->format;
        // A block align of zero is taken as 1, so the rounding below never divides by zero.
        const qint64 blockAlign = qMax<quint16>(1, qFromLittleEndian<quint16>(format.constData() + 12));
        const qint64 bytesPerSecond = qFromLittleEndian<quint32>(format.constData() + 8);
        // Rounding down to whole blocks keeps each entry starting on a sample frame: 2 seconds at
        // 16000 bytes a second with a block align of 2 gives 32000 bytes.
        const qint64 length = entry.captured(2).toLongLong() * bytesPerSecond / blockAlign * blockAlign;
        // Repeats the sound and cuts the last copy short: a 10000-byte sound filling 32000 bytes
        // gives copies of 10000, 10000, 10000 and 2000.
        for (qint64 filled = 0; filled < length; filled += sound->audio.size())
            radio.m_round += sound->audio.left(length - filled);
        // The end is cumulative over the entries, so titleAt finds an entry as the first whose end
        // lies beyond a position.
        radio.m_entries.append({qint64(radio.m_round.size()), entry.captured(3)});
        // All sounds share one format, so the last entry's byte rate holds for every entry.
        radio.m_bytesPerSecond = int(bytesPerSecond);
    }
    // With no entries, or zero seconds everywhere, the round stays empty, and the modulo in
    // streamBytes and titleAt would divide by zero.
    if (radio.m_round.isEmpty() || radio.m_bytesPerSecond <= 0) {
        *error = u"the radio playlist %1 plays nothing"_s.arg(playlist);
        return std::nullopt;
    }
    radio.m_header = openHeader(format);
    return radio;
}

QByteArray DemoRadio::next(Listener &listener, qint64 count) const
{
    QByteArray bytes;
    while (count > 0) {
        // With titles, takes only what is left before the next block: with a metaInterval of 16000
        // and 15000 sent, at most 1000 bytes, then a block. Without titles, the whole count at
        // once.
        const qint64 untilBlock = listener.wantsTitles ? metaInterval() - listener.sent % metaInterval() : count;
        const qint64 taken = qMin(count, untilBlock);
        bytes += streamBytes(listener.sent, taken);
        listener.sent += taken;
        count -= taken;
        if (listener.wantsTitles && listener.sent % metaInterval() == 0) {
            // A block names the title only when it changes; otherwise it is empty.
            const QString title = titleAt(listener.sent);
            // exchange stores the new title and yields the old one; announced starts empty, so the
            // first block names the playing entry unless its title is empty.
            const bool changed = title != std::exchange(listener.announced, title);
            bytes += icyBlock(changed ? "StreamTitle='" + title.toUtf8() + "';" : QByteArray());
        }
    }
    return bytes;
}

QByteArray DemoRadio::streamBytes(qint64 position, qint64 count) const
{
    QByteArray bytes;
    // The header occupies the first positions of the stream; a later position maps into the round
    // after subtracting its length.
    if (position < m_header.size()) {
        bytes = m_header.mid(position, count);
        count -= bytes.size();
        position = m_header.size();
    }
    // Positions past the header wrap around the round; once a pass reaches the round's end,
    // reading restarts at 0, so a count longer than the round repeats it.
    for (qint64 at = (position - m_header.size()) % m_round.size(); count > 0; at = 0) {
        const QByteArray part = m_round.mid(at, count);
        bytes += part;
        count -= part.size();
    }
    return bytes;
}

QString DemoRadio::titleAt(qint64 position) const
{
    // Positions still inside the header count as the start of the round.
    const qint64 at = qMax<qint64>(0, position - m_header.size()) % m_round.size();
    for (const Entry &entry : m_entries) {
        if (at < entry.end)
            return entry.title;
    }
    return m_entries.last().title;
}
