/*
 * Declares the screen for an "overview" tab, which plays three roles at once: it answers the
 * collection view's data, size and selection callbacks, it receives the overview parser's result
 * or error as a ConfigParserDelegate, and it carries tab arguments through TabArguments. The
 * grid's entries live in m_items and its footer in m_footerView, with view-lifecycle overrides for
 * load, layout and size transitions. The header alone does not fix the order in which parsing and
 * display happen.
 */
#pragma once

#include "app/config/ConfigParserDelegate.h"
#include "app/config/Tab.h"
#include "listkit/list/FooterView.h"
#include "listkit/list/GridMetrics.h"
#include "listkit/records/TabArguments.h"
#include "platform/ui/CollectionViewController.h"

#include <QPointer>
#include <QStringList>
#include <optional>

// The screen of an "overview" tab: a grid of further tabs read from an overview document (a
// packaged file or a web address, the first argument). Choosing a tile pushes that tab's screen.
class OverviewController : public platform::CollectionViewController, public ConfigParserDelegate, public TabArguments
{
    Q_OBJECT

public:
    explicit OverviewController(QObject *parent = nullptr);

    // Returns a copy of the list, which Qt's implicit sharing of QList keeps cheap.
    QList<Tab> items() const { return m_items; }
    // Held through QPointer, so this returns nullptr once the footer widget has been destroyed.
    FooterView *footerView() const { return m_footerView; }

    int numberOfItemsInSection(platform::CollectionView *view, int section) override;
    platform::CollectionViewCell *cellForItemAt(platform::CollectionView *view,
                                                const platform::IndexPath &indexPath) override;
    platform::CollectionReusableView *viewForSupplementaryElement(platform::CollectionView *view, const QString &kind,
                                                                  const platform::IndexPath &indexPath) override;
    std::optional<QSize> sizeForItemAt(platform::CollectionView *view, const platform::IndexPath &indexPath) override;
    std::optional<QSize> referenceSizeForHeaderInSection(platform::CollectionView *view, int section) override;
    std::optional<QSize> referenceSizeForFooterInSection(platform::CollectionView *view, int section) override;
    void didSelectItemAt(platform::CollectionView *view, const platform::IndexPath &indexPath) override;

    void configParserDidParseOverview(const QList<Tab> &tabs) override;
    void configParserDidFail(const QString &error) override;

protected:
    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;
    void viewWillTransitionToSize(const QSize &size) override;

private:
    void hideFooter();

    GridMetrics m_metrics;
    QList<Tab> m_items;
    QPointer<FooterView> m_footerView;
    // Starts false for a newly made controller.
    bool m_finished = false;
};
