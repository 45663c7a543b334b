/*
 * Computes grid geometry from the collection view's width and safe-area insets. Every width starts
 * from columns, and applyTo sets the flow layout's spacing to the same cellMarginSize the widths
 * leave room for.
 */
#include "listkit/list/GridMetrics.h"

#include "listkit/detail/WidePicture.h"
#include "platform/ui/CollectionView.h"

#include <algorithm>
#include <climits>
#include <cmath>

int GridMetrics::columns(const platform::CollectionView *view) const
{
    // E.g. a 700-wide view with estimateWidth 300 fits 2. maximumColumns can only lower that, and
    // max keeps 1 for views narrower than 300 or a cap below 1.
    const int fitting = int(std::floor(view->width() / estimateWidth));
    return std::max(1, maximumColumns ? std::min(fitting, *maximumColumns) : fitting);
}

int GridMetrics::cellWidth(const platform::CollectionView *view) const
{
    const int count = columns(view);
    const QMargins insets = view->safeAreaInsets();
    const int safeWidth = view->width() - insets.left() - insets.right();
    // Each of the count − 1 gaps takes twice cellMarginSize here, and integer division drops the
    // rest: 700 wide, no insets, 2 columns gives (700 − 2) / 2 = 349.
    return (safeWidth - (count - 1) * 2 * cellMarginSize) / count;
}

int GridMetrics::columnWidth(const platform::CollectionView *view, int item) const
{
    const int count = columns(view);
    const QMargins insets = view->safeAreaInsets();
    const int tilesWidth = view->width() - insets.left() - insets.right() - (count - 1) * cellMarginSize;
    const int column = item % count;
    // Differences of rounded-down running totals lose no point: 10 points over 3 columns gives 3,
    // 3 and 4.
    return tilesWidth * (column + 1) / count - tilesWidth * column / count;
}

int GridMetrics::justifiedSpacing(const platform::CollectionView *view, int side) const
{
    const int count = columns(view);
    const QMargins insets = view->safeAreaInsets();
    const int leftOver = view->width() - insets.left() - insets.right() - count * side;
    return count > 1 ? std::max(cellMarginSize, leftOver / (count - 1)) : cellMarginSize;
}

QSize GridMetrics::immersiveSize(const platform::CollectionView *view) const
{
    return QSize(view->width(), immersiveHeight);
}

QSize GridMetrics::widescreenSize(const platform::CollectionView *view, int item) const
{
    if (item != 0) {
        const int width = cellWidth(view);
        return QSize(width, width * 9 / 16);
    }
    const int width = view->width();
    return QSize(width, std::min(width * 9 / 16, widePictureHeightCap(view->window()).value_or(INT_MAX)));
}

QSize GridMetrics::footerSize(const platform::CollectionView *view) const
{
    return QSize(view->width(), footerHeight);
}

void GridMetrics::applyTo(platform::CollectionViewFlowLayout &layout) const
{
    layout.setSectionInsetReference(platform::CollectionViewFlowLayout::SectionInsetReference::FromSafeArea);
    layout.setMinimumInteritemSpacing(cellMarginSize);
    layout.setMinimumLineSpacing(cellMarginSize);
}
