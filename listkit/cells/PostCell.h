#pragma once

#include "listkit/records/SoundCloudSong.h"
#include "listkit/records/Video.h"
#include "listkit/records/WPPost.h"
#include "platform/feed/FeedItem.h"
#include "platform/ui/CollectionViewCell.h"

#include <QPointer>
#include <memory>
#include <optional>

class ImageView;
class QLabel;

// A list cell that shows one content record: a post, a feed item, a video or an audio track. The
// list sets the record and the cell fills its own labels and image. Setting a record fills the
// cell at once; setting it absent only stores that. A cell never shows a picture of a record it
// no longer shows: a record without one clears the image, and late answers for earlier records
// are dropped.
class PostCell : public platform::CollectionViewCell
{
    Q_OBJECT

public:
    using platform::CollectionViewCell::CollectionViewCell;

    std::shared_ptr<WPPost> post() const { return m_post; }
    void setPost(std::shared_ptr<WPPost> post);
    std::optional<platform::FeedItem> item() const { return m_item; }
    void setItem(std::optional<platform::FeedItem> item);
    std::shared_ptr<Video> video() const { return m_video; }
    void setVideo(std::shared_ptr<Video> video);
    std::shared_ptr<SoundCloudSong> audio() const { return m_audio; }
    void setAudio(std::shared_ptr<SoundCloudSong> audio);

    // A feed item's date as the lists show it, "yyyy-MM-dd HH:mm:ss" in the device's zone; empty without one.
    static QString itemDateText(const platform::FeedItem &item);
    // The uploader's name, with the track's length ("audio_subtitle") when it is known.
    static QString audioLine(const SoundCloudSong &song);

protected:
    // The views the records fill: an optional image, the caption and the line below it.
    void bindViews(ImageView *image, QLabel *caption, QLabel *line);

    // Each fills the bound views from its record: the image, the title, then the date (or, for a
    // track, the audio line).
    virtual void showPost(const WPPost &post);
    virtual void showItem(const platform::FeedItem &item);
    virtual void showVideo(const Video &video);
    virtual void showAudio(const SoundCloudSong &song);

    // Loads the image at address into view; no address (or not a valid one) clears it.
    void showImage(ImageView *view, const std::optional<QString> &address);

    static void setText(QLabel *label, const std::optional<QString> &text);

private:
    void showImage(const std::optional<QString> &address);
    // The video's large thumbnail, or else a still of its media file, or else no image.
    void showVideoImage(const Video &video);

private:
    ImageView *m_image = nullptr;
    QLabel *m_caption = nullptr;
    QLabel *m_line = nullptr;
    std::shared_ptr<WPPost> m_post;
    std::optional<platform::FeedItem> m_item;
    std::shared_ptr<Video> m_video;
    std::shared_ptr<SoundCloudSong> m_audio;
    QPointer<QObject> m_stillRequest;
};
