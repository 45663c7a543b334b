#pragma once

#include "listkit/list/GridListViewController.h"
#include "listkit/list/PagedListState.h"
#include "listkit/records/TabArguments.h"
#include "social/model/SocialClient.h"
#include "social/model/SocialItem.h"

#include <QStringList>
#include <optional>

// The screen of a "facebook", "instagram", "pinterest" or "twitter" tab: the posts of one social
// feed in a grid of measured cells, the next page fetched when the last cell shows, the first
// again on a pull. Choosing a post plays its video, else shows its pictures. Arguments: 0 the
// feed (a page, an account, a "user/board", a screen name or "?words" to search), 1 the access
// key (Facebook and Instagram only).
class SocialViewController : public GridListViewController, public TabArguments
{
    Q_OBJECT

public:
    explicit SocialViewController(QObject *parent = nullptr);

    // 1 Facebook, 2 Instagram, 3 Pinterest, 4 Twitter.
    std::optional<int> provider;

    const SocialItems &items() const { return m_items; }
    // The page the next request asks for, and the token that names it (none for the first).
    qint64 page() const { return m_paging.page(); }
    std::optional<QString> pageToken() const { return m_paging.token(); }
    bool canLoadMore() const { return m_paging.canLoadMore(); }

    void refreshCalled() override;

    int numberOfItemsInSection(platform::CollectionView *view, int section) override;
    platform::CollectionViewCell *cellForItemAt(platform::CollectionView *view,
                                                const platform::IndexPath &indexPath) override;
    std::optional<QSize> sizeForItemAt(platform::CollectionView *view, const platform::IndexPath &indexPath) override;
    void didSelectItemAt(platform::CollectionView *view, const platform::IndexPath &indexPath) override;

protected:
    void viewDidLoad() override;
    void viewWillTransitionToSize(const QSize &size) override;

private:
    bool needsKeyArgument() const;
    void loadData();
    void handleResults(bool success, const std::optional<SocialItems> &items,
                       const std::optional<QString> &nextPageToken);
    void resetItems();
    void configureCell(platform::CollectionViewCell *cell, const platform::IndexPath &indexPath);
    void playVideo(const QString &address);
    void showPictures(const QStringList &addresses);

    PagedListState m_paging{PagedListState::Cursor::Token};
    SocialItems m_items;
    std::optional<SocialClient> m_client;
};
