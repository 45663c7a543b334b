#pragma once

#include <QByteArray>
#include <QtEndian>
#include <cmath>

// A tone as a WAV stream the way live encoders send one: 16-bit mono PCM whose header gives no
// length (0xFFFFFFFF), so a player reads it until the connection ends.
inline QByteArray streamableWav(int milliseconds, int sampleRate = 8000)
{
    const auto u32 = [](quint32 value) {
        QByteArray bytes(4, '\0');
        qToLittleEndian(value, bytes.data());
        return bytes;
    };
    const auto u16 = [](quint16 value) {
        QByteArray bytes(2, '\0');
        qToLittleEndian(value, bytes.data());
        return bytes;
    };
    QByteArray wav = "RIFF" + u32(0xFFFFFFFF) + "WAVE";
    wav += "fmt " + u32(16) + u16(1) + u16(1) + u32(quint32(sampleRate)) + u32(quint32(sampleRate * 2)) + u16(2)
           + u16(16);
    wav += "data" + u32(0xFFFFFFFF);
    const int samples = sampleRate * milliseconds / 1000;
    for (int index = 0; index < samples; ++index) {
        const auto sample = qint16(8000 * std::sin(2 * M_PI * 440 * index / sampleRate));
        wav += u16(quint16(sample));
    }
    return wav;
}

// The same tone as a WAV file whose header gives its length.
inline QByteArray wavBytes(int milliseconds, int sampleRate = 8000)
{
    QByteArray wav = streamableWav(milliseconds, sampleRate);
    qToLittleEndian(quint32(wav.size() - 8), wav.data() + 4);
    qToLittleEndian(quint32(wav.size() - 44), wav.data() + 40);
    return wav;
}
