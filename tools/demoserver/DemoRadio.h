#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QtGlobal>
#include <optional>

// The demo's live radio station, read from a ".radio" playlist (see demo/README.md): the sounds it
// names play in turn, each looped for the seconds given, over and over. The stream is a WAV file of
// open length; a listener that asks for titles ("Icy-MetaData: 1") gets, after every second of it,
// a block that names the entry then playing when it has changed, as internet radio stations do.
class DemoRadio
{
public:
    // What one listener has been sent: stream bytes (header and audio, not title blocks) and the
    // last title announced.
    struct Listener
    {
        bool wantsTitles = false;
        qint64 sent = 0;
        QString announced;
    };

    // Reads the playlist and its sounds (all in the format of the first); none, with the reason,
    // when a line or a sound cannot be read.
    static std::optional<DemoRadio> read(const QString &playlist, QString *error);

    int bytesPerSecond() const { return m_bytesPerSecond; }
    // The stream bytes between two title blocks: one second.
    int metaInterval() const { return m_bytesPerSecond; }
    // The listener's next count bytes of stream, with the title blocks that fall among them.
    QByteArray next(Listener &listener, qint64 count) const;

private:
    struct Entry
    {
        qint64 end = 0; // where the entry's audio ends in a round of the playlist
        QString title;
    };

    QByteArray streamBytes(qint64 position, qint64 count) const;
    QString titleAt(qint64 position) const;

    int m_bytesPerSecond = 0;
    QByteArray m_header; // a WAV header of open length
    QByteArray m_round;  // one round of the playlist's audio
    QList<Entry> m_entries;
};
