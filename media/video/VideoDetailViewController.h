#pragma once

#include "articles/web/RelatedStrip.h"
#include "listkit/records/Video.h"
#include "platform/ui/ViewController.h"

#include <QList>
#include <QPointer>
#include <QStringList>
#include <memory>
#include <optional>

class DetailPage;
class ImageView;
class QPushButton;

namespace platform {
class BarButtonItem;
class MediaPlayerViewController;
} // namespace platform

// One video of any source: a header picture with a play button under a transparent bar, the
// title, an author-and-date line, the description and, for a YouTube video, a strip of related
// videos. Play opens the YouTube player for a YouTube video, else the platform player, which
// plays Vimeo's 720p file once the player configuration has told it, or the video's own file, and
// says that the video cannot be played when there is no such file. The bar shares the video's
// page; links in a WordPress description open in the app.
class VideoDetailViewController : public platform::ViewController
{
    Q_OBJECT

public:
    explicit VideoDetailViewController(QObject *parent = nullptr);

    // Set by the opener before the view loads: the video, and the tab's arguments (2: the
    // YouTube API key the related videos are asked with).
    std::shared_ptr<Video> video;
    std::optional<QStringList> params;

    const QList<std::shared_ptr<Video>> &related() const { return m_strip.items; }

    // The page: header, labels, description and related strip.
    DetailPage *page() const;
    ImageView *imageView() const;
    QPushButton *postActionButton() const;
    platform::BarButtonItem *shareItem() const;

    void postActionButtonTapped();
    void shareButtonTapped();

protected:
    void loadView() override;
    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;
    void viewWillDisappear(bool animated) override;
    void prepareForSegue(platform::Segue &segue, const QVariant &sender) override;

private:
    void loadRelated();
    void loadHeader();
    void loadContentHtml();
    void playOnYoutube(const QString &youtubeId);
    void playVimeo(const QString &vimeoId, platform::MediaPlayerViewController *screen);
    void playDirect(platform::MediaPlayerViewController *screen);

    // Related items are portrait: as wide as their height divided by 0.7.
    RelatedStrip<Video> m_strip{&PostCell::setVideo, 0.7};
    QPointer<DetailPage> m_page;
    QPointer<QPushButton> m_postActionButton;
    QPointer<platform::BarButtonItem> m_shareItem;
};
