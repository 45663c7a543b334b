#pragma once

#include <QSize>
#include <optional>

namespace platform {
class CollectionView;
class CollectionViewFlowLayout;
} // namespace platform

// The sizes of a grid of posts or items: as many columns of about estimateWidth as fit the safe
// area (at least one), cellMarginSize apart; full-width immersive cells; 16:9 video cells; a
// footer row.
struct GridMetrics
{
    double estimateWidth = 300.0;
    int cellMarginSize = 1;
    int immersiveHeight = 220;
    int footerHeight = 50;
    // At most this many columns (at least one): a grid of few items spreads them over the width
    // rather than leaving columns empty. None: as many as fit.
    std::optional<int> maximumColumns;

    int columns(const platform::CollectionView *view) const;
    // The width of one column.
    int cellWidth(const platform::CollectionView *view) const;
    // The width of the item's column when a row fills the safe area to the last point: the points
    // that do not divide evenly go to the later columns, one each.
    int columnWidth(const platform::CollectionView *view, int item) const;
    // The spacing between cells of width side that spreads a full row over the safe area, as a
    // justified row would; never less than cellMarginSize.
    int justifiedSpacing(const platform::CollectionView *view, int side) const;
    QSize immersiveSize(const platform::CollectionView *view) const;
    // 16:9 pictures: the first item spans the grid (no taller than a wide window allows), the others
    // fill one column each.
    QSize widescreenSize(const platform::CollectionView *view, int item) const;
    QSize footerSize(const platform::CollectionView *view) const;
    // Sections inset by the safe area, cells and rows cellMarginSize apart.
    void applyTo(platform::CollectionViewFlowLayout &layout) const;
};
