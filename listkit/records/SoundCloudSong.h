#pragma once

#include <QJsonValue>
#include <QList>
#include <QString>
#include <memory>
#include <optional>

// One audio track. Tracks are shared (std::shared_ptr) between the audio list, its cells and the
// player.
class SoundCloudSong
{
public:
    SoundCloudSong() = default;
    // Reads one track object of a track response through the lenient JSON rules; missing texts read
    // as empty, a missing duration as 0.
    explicit SoundCloudSong(const QJsonValue &track);

    // The tracks of an answer's "collection" array, in order; empty for any other answer.
    static QList<std::shared_ptr<SoundCloudSong>> parseTracks(const QJsonValue &answer);

    QString title;
    QString stream_url; // the player adds the client identifier as a query
    std::optional<QJsonValue> userDict;
    QString userName;
    std::optional<QString> artWorkURL;
    std::optional<QString> artWorkURLHigh; // the artwork at 500 x 500
    std::optional<QString> userAvatar;
    QString trackID;
    std::optional<qint64> duration; // milliseconds
};
