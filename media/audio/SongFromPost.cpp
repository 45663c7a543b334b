/*
 * Turns a WordPress post into a playable track. It picks the first attachment whose MIME type
 * contains "audio/" and whose address is not empty, then copies the post's title, pictures and
 * author, plus that address and its length, into a new song.
 */
#include "media/audio/SongFromPost.h"

using namespace Qt::StringLiterals;

namespace {

std::optional<QString> nonEmpty(const std::optional<QString> &text)
{
    // An empty string counts as missing, so an empty picture address becomes none.
    return text && !text->isEmpty() ? text : std::nullopt;
}

bool isPlayableAudio(const WPAttachment &attachment)
{
    return attachment.mime && attachment.mime->contains("audio/"_L1) && nonEmpty(attachment.url);
}

} // namespace

std::shared_ptr<SoundCloudSong> songFromPost(const WPPost &post)
{
    const auto audio = std::find_if(post.attachments.begin(), post.attachments.end(), isPlayableAudio);
    if (audio == post.attachments.end())
        return nullptr;
    auto song = std::make_shared<SoundCloudSong>();
    song->title = post.title.value_or(QString());
    song->artWorkURL = nonEmpty(post.thumbnail.url);
    song->artWorkURLHigh = nonEmpty(post.featured_media.url);
    song->userName = post.author.name.value_or(QString());
    song->stream_url = *audio->url;
    // Already milliseconds: the site's seconds are converted when the attachment is read.
    if (audio->audio_meta)
        song->duration = audio->audio_meta->length;
    return song;
}
