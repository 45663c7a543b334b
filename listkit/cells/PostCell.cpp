/*
 * Fills a list cell from whichever record the list sets. Each setter stores its record and, if it
 * is present, calls the matching show method, which loads the image and writes the caption and
 * line into the views a subclass bound with bindViews. A video without a large thumbnail gets a
 * still from its file. That still is tied to a request object that each later image change
 * deletes.
 */
#include "listkit/cells/PostCell.h"

#include "listkit/cells/ImageView.h"
#include "listkit/cells/ThumbnailForVideoUrl.h"
#include "listkit/text/DurationText.h"
#include "listkit/text/FeedItemImageUrl.h"
#include "platform/foundation/Strings.h"
#include "platform/network/ImageLoader.h"

#include <QLabel>
#include <QLocale>

void PostCell::setPost(std::shared_ptr<WPPost> post)
{
    m_post = std::move(post);
    if (m_post)
        showPost(*m_post);
}

void PostCell::setItem(std::optional<platform::FeedItem> item)
{
    m_item = std::move(item);
    if (m_item)
        showItem(*m_item);
}

void PostCell::setVideo(std::shared_ptr<Video> video)
{
    m_video = std::move(video);
    if (m_video)
        showVideo(*m_video);
}

void PostCell::setAudio(std::shared_ptr<SoundCloudSong> audio)
{
    m_audio = std::move(audio);
    if (m_audio)
        showAudio(*m_audio);
}

QString PostCell::itemDateText(const platform::FeedItem &item)
{
    // An invalid date gives empty text rather than a formatted placeholder.
    if (!item.pubDate.isValid())
        return {};
    return QLocale::system().toString(item.pubDate.toLocalTime(), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QString PostCell::audioLine(const SoundCloudSong &song)
{
    if (!song.duration)
        return song.userName;
    return platform::Strings::format(platform::Strings::localized(QStringLiteral("audio_subtitle")),
                                     {song.userName, durationText(*song.duration)});
}

void PostCell::bindViews(ImageView *image, QLabel *caption, QLabel *line)
{
    m_image = image;
    m_caption = caption;
    m_line = line;
}

void PostCell::showPost(const WPPost &post)
{
    showImage(post.featured_media.url);
    setText(m_caption, post.title);
    setText(m_line, post.date);
}

void PostCell::showItem(const platform::FeedItem &item)
{
    showImage(feedItemImageUrl(item));
    setText(m_caption, item.title);
    // The date goes through itemDateText, so an item without a valid date clears the line.
    m_line->setText(itemDateText(item));
}

void PostCell::showVideo(const Video &video)
{
    showVideoImage(video);
    setText(m_caption, video.title);
    setText(m_line, video.publishedAt);
}

void PostCell::showAudio(const SoundCloudSong &song)
{
    showImage(song.artWorkURL);
    m_caption->setText(song.title);
    m_line->setText(audioLine(song));
}

void PostCell::showImage(const std::optional<QString> &address)
{
    // A cell that bound no image view shows no picture.
    if (m_image)
        showImage(m_image, address);
}

void PostCell::showImage(ImageView *view, const std::optional<QString> &address)
{
    // Every image change deletes the pending still request first, so a still for an earlier video
    // cannot land over this image.
    delete m_stillRequest.data();
    // StrictMode makes a malformed address an invalid URL rather than a tolerant guess.
    platform::ImageLoader::setImage(view, address ? QUrl(*address, QUrl::StrictMode) : QUrl());
}

void PostCell::showVideoImage(const Video &video)
{
    if (!m_image)
        return;
    // The thumbnail path is taken when a large thumbnail exists or there is no file to take a
    // still from. With neither, the image is cleared.
    if (video.thumbnails.high.url || !video.directUrl) {
        showImage(video.thumbnails.high.url);
        return;
    }
    // Clearing first also deletes any older still request before the new one is recorded.
    showImage(std::nullopt);
    // The request object is replaced with the next record, which drops this answer.
    auto *request = new QObject(this);
    m_stillRequest = request;
    thumbnailForVideoUrl(*video.directUrl, request, [view = m_image, request](const QImage &image) {
        view->setImage(image);
        // Deleting the request after the still is set turns m_stillRequest back to null through
        // QPointer.
        request->deleteLater();
    });
}

void PostCell::setText(QLabel *label, const std::optional<QString> &text)
{
    // Absent text clears the label.
    label->setText(text.value_or(QString()));
}
