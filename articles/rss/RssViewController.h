#pragma once

#include "listkit/list/GridListViewController.h"
#include "listkit/list/PagedListState.h"
#include "listkit/records/TabArguments.h"
#include "platform/feed/FeedItem.h"
#include "platform/feed/FeedParser.h"

#include <QPointer>
#include <QStringList>
#include <optional>

// The screen of an "rss" tab: every item of one feed (RSS, Atom or JSON Feed) in a refreshable
// grid; choosing one opens its detail. Entry 0 of params is the feed's address.
class RssViewController : public GridListViewController, public TabArguments
{
    Q_OBJECT

public:
    explicit RssViewController(QObject *parent = nullptr);

    const QList<platform::FeedItem> &items() const { return m_items; }
    // The cell kind shown at an index path.
    QString cellIdentifier(const platform::IndexPath &indexPath) const;

    void refreshCalled() override;

    int numberOfItemsInSection(platform::CollectionView *view, int section) override;
    platform::CollectionViewCell *cellForItemAt(platform::CollectionView *view,
                                                const platform::IndexPath &indexPath) override;
    std::optional<QSize> sizeForItemAt(platform::CollectionView *view, const platform::IndexPath &indexPath) override;
    std::optional<QSize> referenceSizeForFooterInSection(platform::CollectionView *view, int section) override;
    void didSelectItemAt(platform::CollectionView *view, const platform::IndexPath &indexPath) override;

    void prepareForSegue(platform::Segue &segue, const QVariant &sender) override;

protected:
    void viewDidLoad() override;

private:
    static inline const QString postType = QStringLiteral("PostCellCompact");

    void startParse();
    void handleFeedResult(const platform::FeedResult &result);
    void hideFooter();
    void showConnectionError();
    void configureCell(platform::CollectionViewCell *cell, const platform::IndexPath &indexPath) const;

    QList<platform::FeedItem> m_items;
    std::optional<platform::FeedParser> m_client;
    // One parse at a time: a refresh during a parse waits for that parse's result. A feed is one
    // page, so the state never advances.
    PagedListState m_parsing;
};
