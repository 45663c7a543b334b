#pragma once

#include "FixtureServer.h"
#include "IcyStream.h"
#include "WavBytes.h"

#include <QByteArray>
#include <QList>

// A station streaming audio with its title in every metadata block, paced in pieces, then closing.
inline FixtureServer::Reply icyStation(const QByteArray &audio, const QByteArray &title, int pieceBytes, int pauseMs)
{
    constexpr int metaInterval = 8000;
    const QByteArray stream = icyStream(metaInterval, audio,
                                        QList<QByteArray>(audio.size() / metaInterval, "StreamTitle='" + title + "';"));
    FixtureServer::Reply reply;
    reply.contentType = "audio/wav";
    reply.headers = {{"icy-metaint", QByteArray::number(metaInterval)}, {"icy-name", "Test FM"}};
    for (qsizetype offset = 0; offset < stream.size(); offset += pieceBytes)
        reply.chunks << stream.mid(offset, pieceBytes);
    reply.chunkPauseMs = pauseMs;
    return reply;
}

// A station streaming a tone of seconds.
inline FixtureServer::Reply icyStation(const QByteArray &title, int seconds, int pieceBytes, int pauseMs)
{
    return icyStation(streamableWav(seconds * 1000), title, pieceBytes, pauseMs);
}
