#include "app/OverviewController.h"

#include "app/PushScreenForTab.h"
#include "app/config/ConfigParser.h"
#include "listkit/alerts/ConnectionErrorAlert.h"
#include "listkit/cells/PostCellImmersive.h"
#include "listkit/list/FooterView.h"
#include "platform/foundation/Log.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/CollectionView.h"

using platform::CollectionView;
using platform::IndexPath;

OverviewController::OverviewController(QObject *parent)
    : platform::CollectionViewController(parent)
{
}

void OverviewController::viewDidLoad()
{
    platform::CollectionViewController::viewDidLoad();
    CollectionView *grid = collectionView();
    grid->registerCell(PostCellImmersive::identifier, [] { return new PostCellImmersive; });
    grid->registerSupplementaryView(CollectionView::elementKindSectionFooter, FooterView::identifier,
                                    [] { return new FooterView; });
    auto *parser = new ConfigParser(this);
    parser->setDelegate(this);
    if (!params || params->isEmpty())
        platform::log(QStringLiteral("The overview has no address"));
    // Anything but a packaged file name or an http(s) address fails and shows the connection alert.
    parser->parseOverview(params && !params->isEmpty() ? params->first() : QString());
}

void OverviewController::viewDidLayoutSubviews()
{
    platform::CollectionViewController::viewDidLayoutSubviews();
    m_metrics.applyTo(collectionView()->collectionViewLayout());
}

void OverviewController::viewWillTransitionToSize(const QSize &size)
{
    platform::CollectionViewController::viewWillTransitionToSize(size);
    collectionView()->collectionViewLayout().invalidateLayout();
}

int OverviewController::numberOfItemsInSection(CollectionView *, int)
{
    return int(m_items.size());
}

platform::CollectionViewCell *OverviewController::cellForItemAt(CollectionView *view, const IndexPath &indexPath)
{
    auto *cell = view->dequeueReusableCellAs<PostCellImmersive>(PostCellImmersive::identifier, indexPath);
    cell->setTab(m_items.at(indexPath.item));
    return cell;
}

platform::CollectionReusableView *OverviewController::viewForSupplementaryElement(CollectionView *view,
                                                                                  const QString &kind,
                                                                                  const IndexPath &indexPath)
{
    if (kind != CollectionView::elementKindSectionFooter)
        return new platform::CollectionReusableView;
    m_footerView =
        qobject_cast<FooterView *>(view->dequeueReusableSupplementaryView(kind, FooterView::identifier, indexPath));
    m_footerView->activityIndicator()->startAnimating();
    // Once the overview has answered, also with no tabs, there is nothing left to wait for.
    if (m_finished)
        hideFooter();
    return m_footerView;
}

std::optional<QSize> OverviewController::sizeForItemAt(CollectionView *view, const IndexPath &indexPath)
{
    // The row fills the width to the last point: the points that do not divide evenly go to the
    // later columns, one each, and every tile of a row keeps the same height.
    const int width = m_metrics.columnWidth(view, indexPath.item);
    return QSize(width, m_metrics.cellWidth(view) / 2);
}

std::optional<QSize> OverviewController::referenceSizeForHeaderInSection(CollectionView *, int)
{
    return QSize(0, 0);
}

std::optional<QSize> OverviewController::referenceSizeForFooterInSection(CollectionView *view, int)
{
    return m_metrics.footerSize(view);
}

void OverviewController::didSelectItemAt(CollectionView *, const IndexPath &indexPath)
{
    pushScreenForTab(this, m_items.at(indexPath.item));
}

void OverviewController::configParserDidParseOverview(const QList<Tab> &tabs)
{
    m_items.append(tabs);
    // Few tiles fill the row rather than leave columns of a wide window empty.
    m_metrics.maximumColumns = int(m_items.size());
    m_finished = true;
    hideFooter();
    collectionView()->reloadData();
}

void OverviewController::configParserDidFail(const QString &error)
{
    platform::log(error);
    present(connectionErrorAlert(), true);
    m_finished = true;
    hideFooter();
}

void OverviewController::hideFooter()
{
    // The grid shows its footer view on every layout; hiding means hiding what it holds.
    if (m_footerView)
        m_footerView->activityIndicator()->stopAnimating();
}
