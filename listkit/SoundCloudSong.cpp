/*
 * Turns a SoundCloud JSON answer into song records. parseTracks reads the top-level "collection"
 * array and builds one SoundCloudSong per element. The constructor reads each member as text
 * through textOf, so a missing or odd member becomes empty text rather than a failure.
 */
#include "listkit/SoundCloudSong.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

// A member as text: texts as they are, numbers written out (a numeric id stays exact), else empty.
QString textOf(const QJsonValue &value)
{
    if (value.isString())
        return value.toString();
    // Example: id 123456789 reads back whole and is written "123456789", not in exponent form; a
    // fractional 2.5 fails the comparison and is written as a double.
    if (value.isDouble()) {
        const double number = value.toDouble();
        const qint64 whole = value.toInteger();
        return double(whole) == number ? QString::number(whole) : QString::number(number);
    }
    return {};
}

} // namespace

SoundCloudSong::SoundCloudSong(const QJsonValue &track)
{
    title = textOf(track[QLatin1String("title")]);
    stream_url = textOf(track[QLatin1String("stream_url")]);
    userDict = track[QLatin1String("user")];
    userName = textOf((*userDict)[QLatin1String("username")]);
    const QJsonValue artwork = track[QLatin1String("artwork_url")];
    artWorkURL = textOf(artwork);
    // Only a string artwork address gets the high version, with "large.jpg" swapped for
    // "t500x500.jpg"; otherwise artWorkURLHigh is left as it was.
    if (artwork.isString())
        artWorkURLHigh = QString(*artWorkURL).replace(QLatin1String("large.jpg"), QLatin1String("t500x500.jpg"));
    trackID = textOf(track[QLatin1String("id")]);
    userAvatar = textOf((*userDict)[QLatin1String("avatar_url")]);
    // A missing or non-numeric duration becomes 0.
    duration = track[QLatin1String("duration")].toInteger(0);
}

QList<std::shared_ptr<SoundCloudSong>> SoundCloudSong::parseTracks(const QByteArray &response)
{
    // Invalid JSON or a non-object top gives an empty object, so the array is empty and no songs
    // come back.
    const QJsonValue collection = QJsonDocument::fromJson(response).object().value(QLatin1String("collection"));
    QList<std::shared_ptr<SoundCloudSong>> songs;
    for (const QJsonValue &track : collection.toArray())
        songs.append(std::make_shared<SoundCloudSong>(track));
    return songs;
}
