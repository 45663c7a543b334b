/*
 * Builds tracks from the JSON of a track answer, reading each field through the lenient JsonRead
 * helpers.
 */
#include "listkit/records/SoundCloudSong.h"

#include "platform/json/JsonRead.h"

using namespace Qt::StringLiterals;

SoundCloudSong::SoundCloudSong(const QJsonValue &track)
{
    title = JsonRead::textForm(track["title"_L1]);
    stream_url = JsonRead::textForm(track["stream_url"_L1]);
    userDict = track["user"_L1];
    // userDict was set just above, so it always holds a value here, even when the track has no
    // user.
    userName = JsonRead::textForm((*userDict)["username"_L1]);
    const QJsonValue artwork = track["artwork_url"_L1];
    artWorkURL = JsonRead::textForm(artwork);
    if (artwork.isString())
        artWorkURLHigh = QString(*artWorkURL).replace("large.jpg"_L1, "t500x500.jpg"_L1);
    trackID = JsonRead::textForm(track["id"_L1]);
    userAvatar = JsonRead::textForm((*userDict)["avatar_url"_L1]);
    duration = JsonRead::integer(track["duration"_L1]).value_or(0);
}

QList<std::shared_ptr<SoundCloudSong>> SoundCloudSong::parseTracks(const QJsonValue &answer)
{
    QList<std::shared_ptr<SoundCloudSong>> songs;
    for (const QJsonValue &track : JsonRead::listForm(answer["collection"_L1]))
        songs.append(std::make_shared<SoundCloudSong>(track));
    return songs;
}
