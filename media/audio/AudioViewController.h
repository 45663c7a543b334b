#pragma once

#include "articles/wordpress/WordpressClient.h"
#include "listkit/list/GridListViewController.h"
#include "listkit/list/PagedListState.h"
#include "listkit/records/SoundCloudSong.h"
#include "listkit/records/TabArguments.h"
#include "listkit/records/WPPost.h"

#include <QList>
#include <QPointer>
#include <memory>
#include <optional>

namespace platform {
class BarButtonItem;
}

// The screen of a "soundcloud" or "wordpress_audio" tab: a paged, refreshable grid of tracks.
// Choosing one hands the whole list to the app's player and opens the player screen; while a
// track plays, a play button on the bar leads back to it. SoundCloud arguments: 0 the user or
// playlist id, 1 "user" for a user's tracks (anything else: a playlist's). WordPress arguments:
// 0 the site, 1 an optional category; the first audio attachment of each post is its track, and
// the list can be searched.
class AudioViewController : public GridListViewController, public TabArguments
{
    Q_OBJECT

public:
    static inline const QString postType = QStringLiteral("PostCellCompact");

    explicit AudioViewController(QObject *parent = nullptr);
    ~AudioViewController() override;

    // The SoundCloud API address of a page of the tracks a tab's arguments name (a user's when the
    // second is "user", else a playlist's).
    static QString tracksAddress(const QStringList &arguments, qint64 offset, int limit);

    bool isWordpress = false;
    int perPage = 50; // tracks asked for per SoundCloud page

    const QList<std::shared_ptr<SoundCloudSong>> &items() const { return m_items; }
    bool canLoadMore() const { return m_paging.canLoadMore(); }
    platform::BarButtonItem *playButton() const { return m_playButton; }
    // The cell kind of a track: with artwork compact, else text only.
    QString cellIdentifier(const platform::IndexPath &indexPath) const;

    // The refresh control's pull and a new query: the list starts over.
    void refreshCalled() override;
    // The play button's action: the player screen, on what plays.
    void pauseButtonTapped();

    int numberOfItemsInSection(platform::CollectionView *view, int section) override;
    platform::CollectionViewCell *cellForItemAt(platform::CollectionView *view,
                                                const platform::IndexPath &indexPath) override;
    std::optional<QSize> sizeForItemAt(platform::CollectionView *view, const platform::IndexPath &indexPath) override;
    void didSelectItemAt(platform::CollectionView *view, const platform::IndexPath &indexPath) override;

    void prepareForSegue(platform::Segue &segue, const QVariant &sender) override;

protected:
    // The play button stays in reach.
    bool barFollowsScrolling() const override { return false; }
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

private:
    struct PostPage;

    bool hasValidSource() const;
    void loadData();
    void loadSoundCloudPage(int generation);
    void loadWordpressPage(int generation);
    void handleSoundCloudResults(const std::optional<QList<std::shared_ptr<SoundCloudSong>>> &tracks);
    void handleWordpressResults(bool success, const std::optional<WPRecordList> &records, int generation);
    void appendAudioOfPost(const std::shared_ptr<WPPost> &post, const std::shared_ptr<PostPage> &page);
    bool appendAudio(const WPPost &post);
    void finishPostPage(const PostPage &page);
    void showConnectionError();
    void resetItems();
    void configureCell(platform::CollectionViewCell *cell, const platform::IndexPath &indexPath) const;

    PagedListState m_paging;
    QList<std::shared_ptr<SoundCloudSong>> m_items;
    std::optional<WordpressClient> m_wordpressClient;
    platform::BarButtonItem *m_playButton = nullptr;
    int m_silentPagesInARow = 0;
};
