#pragma once

#include "listkit/FooterView.h"
#include "listkit/HideableCollectionViewController.h"
#include "listkit/SizingHelper.h"
#include "listkit/TabArguments.h"
#include "platform/feed/FeedItem.h"
#include "platform/feed/FeedParser.h"
#include "platform/ui/RefreshControl.h"

#include <QPointer>
#include <QStringList>
#include <optional>


// The screen of an "rss" tab: every item of one RSS feed in a refreshable grid; choosing one
// opens its detail. Entry 0 of params is the feed's address.
class RssViewController : public HideableCollectionViewController, public TabArguments
{
    Q_OBJECT

public:
    explicit RssViewController(QObject *parent = nullptr);

    const QList<platform::FeedItem> &items() const { return m_items; }
    platform::RefreshControl *refresher() const { return m_refresher; }
    FooterView *footerView() const { return m_footerView; }
    bool isFooterHidden() const { return m_footerHidden; }
    // The cell kind shown at an index path.
    QString cellIdentifier(const platform::IndexPath &indexPath) const;
    // The width of a compact or text cell: as many 300-point columns as fit, at least one.
    int cellWidth();

    void refreshCalled();

    int numberOfItemsInSection(platform::CollectionView *view, int section) override;
    platform::CollectionViewCell *cellForItemAt(platform::CollectionView *view,
                                                const platform::IndexPath &indexPath) override;
    platform::CollectionReusableView *viewForSupplementaryElement(platform::CollectionView *view,
                                                                  const QString &kind,
                                                                  const platform::IndexPath &indexPath) override;
    std::optional<QSize> sizeForItemAt(platform::CollectionView *view, const platform::IndexPath &indexPath) override;
    std::optional<QSize> referenceSizeForHeaderInSection(platform::CollectionView *view, int section) override;
    std::optional<QSize> referenceSizeForFooterInSection(platform::CollectionView *view, int section) override;
    void didSelectItemAt(platform::CollectionView *view, const platform::IndexPath &indexPath) override;

    void prepareForSegue(platform::Segue &segue, const QVariant &sender) override;

protected:
    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;
    void viewWillTransitionToSize(const QSize &size) override;

private:
    static constexpr double estimateWidth = 300.0;
    static constexpr int cellMarginSize = 1;
    static inline const QString postType = QStringLiteral("PostCellCompact");

    void setupRefresh();
    void setupLayout();
    void startParse();
    void handleFeedResult(const platform::FeedResult &result);
    void hideFooter();
    void showConnectionError();
    void configureCell(platform::CollectionViewCell *cell, const platform::IndexPath &indexPath) const;

    SizingHelper m_sizingHelper;
    QPointer<platform::RefreshControl> m_refresher;
    QList<platform::FeedItem> m_items;
    QPointer<FooterView> m_footerView;
    bool m_footerHidden = false;
    std::optional<platform::FeedParser> m_client;
    // One parse at a time: a refresh during a parse waits for that parse's result.
    bool m_parsing = false;
};
