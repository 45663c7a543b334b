#pragma once

#include "listkit/list/GridListViewController.h"
#include "listkit/list/PagedListState.h"
#include "listkit/records/TabArguments.h"
#include "listkit/records/Video.h"
#include "media/common/VideoSource.h"

#include <QList>
#include <memory>
#include <optional>

// The screen of a video tab: a paged, refreshable grid of 16:9 pictures, searchable unless it
// shows a playlist; choosing one opens the video ("showVideo"). The flags pick the source,
// WordPress first, then Vimeo, otherwise YouTube. Arguments:
//   YouTube   0 channel id (playlist id for "playlist"), 1 "playlist", "channel" or "live", 2 API key
//   Vimeo     0 user or album id, 1 "user" or "album"
//   WordPress 0 the site handed to WordpressClient, 1 an optional category
class VideoViewController : public GridListViewController, public TabArguments
{
    Q_OBJECT

public:
    static inline const QString postType = QStringLiteral("PostCellImmersive");

    explicit VideoViewController(QObject *parent = nullptr);
    ~VideoViewController() override;

    bool isWordpress = false; // videos attached to WordPress posts
    bool isVimeo = false;     // a Vimeo user or album; neither flag: YouTube

    const QList<std::shared_ptr<Video>> &items() const { return m_items; }
    bool canLoadMore() const { return m_paging.canLoadMore(); }

    void refreshCalled() override;

    int numberOfItemsInSection(platform::CollectionView *view, int section) override;
    platform::CollectionViewCell *cellForItemAt(platform::CollectionView *view,
                                                const platform::IndexPath &indexPath) override;
    std::optional<QSize> sizeForItemAt(platform::CollectionView *view, const platform::IndexPath &indexPath) override;
    void didSelectItemAt(platform::CollectionView *view, const platform::IndexPath &indexPath) override;
    void prepareForSegue(platform::Segue &segue, const QVariant &sender) override;

protected:
    void viewDidLoad() override;

private:
    // What one page still owes the list: entries whose video is on its way, and whether the page
    // has listed a video so far.
    struct PageSettling
    {
        int pending = 0;
        bool addedVideo = false;
    };

    // The source the flags choose, on the tab's arguments.
    std::unique_ptr<VideoSource> makeSource() const;
    void loadData();
    // The tab lacks what a request needs: nothing is asked, and for a tab that names nothing to
    // list not when the grid scrolls either.
    void refuse(VideoSource::Refusal refusal);
    void pageArrived(const std::optional<VideoSource::Page> &page, const std::shared_ptr<PageSettling> &settling);
    // A video that came after its page joins the end of the grid.
    void lateVideoArrived(const std::shared_ptr<Video> &video, const std::shared_ptr<PageSettling> &settling);
    void finishLoading();
    // A page and the late videos of its entries are in: one that listed nothing new asks for the
    // next at once, as no cell of it will.
    void pageSettled(bool addedVideos);
    void resetItems();

    std::unique_ptr<VideoSource> m_source;
    PagedListState m_paging;
    QList<std::shared_ptr<Video>> m_items;
    // Pages in a row that listed nothing new while more may follow.
    int m_emptyPagesInRow = 0;
};
