#pragma once

#include "articles/wordpress/WordpressClient.h"
#include "listkit/GridListViewController.h"
#include "listkit/PagedListState.h"
#include "listkit/TabArguments.h"
#include "listkit/Video.h"
#include "listkit/WPPost.h"

#include <QList>
#include <functional>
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
    // What the WordPress posts of one page still owe: posts whose attachments are on their way,
    // and whether any of the page's posts gave a video.
    struct PostsPage
    {
        int pending = 0;
        bool addedVideo = false;
    };

    // One page's request, made for the generation of the list that asks.
    using Request = std::function<void(int generation)>;

    void loadData();
    // The request of the next page, or none when the tab names nothing to ask for.
    std::optional<Request> youtubeRequest();
    std::optional<Request> vimeoRequest();
    std::optional<Request> wordpressRequest();
    // A completion that hands its answer to handle, unless the list has started over since.
    template <typename... Answer>
    std::function<void(Answer...)> answerTo(int generation, void (VideoViewController::*handle)(Answer...));
    // The tab names nothing that can be listed: nothing is asked, now or when the grid scrolls.
    void rejectSource();
    void stopLoading();
    void handleYoutubeResults(bool success, const std::optional<QString> &token,
                              const QList<std::shared_ptr<Video>> &videos);
    void handleVimeoResults(bool success, bool hasMore, const QList<std::shared_ptr<Video>> &videos);
    void handleWordpressResults(bool success, const std::optional<WPRecordList> &posts);
    // Lists the post's first video attachment that has an address; false when it has none.
    bool appendVideoOfPost(const WPPost &post);
    void attachmentsArrived(const WPPost &post, const std::shared_ptr<PostsPage> &page);
    static std::shared_ptr<Video> videoFromPost(const WPPost &post, const WPAttachment &attachment);
    void appendVideos(const QList<std::shared_ptr<Video>> &videos);
    void finishLoading();
    // A page and the attachments of its posts are in: one that listed nothing new asks for the
    // next at once, as no cell of it will.
    void pageSettled(bool addedVideos);
    void resetItems();

    PagedListState m_paging;
    QList<std::shared_ptr<Video>> m_items;
    std::optional<WordpressClient> m_wordpressClient;
    // Pages in a row that listed nothing new while more may follow.
    int m_emptyPagesInRow = 0;
};
