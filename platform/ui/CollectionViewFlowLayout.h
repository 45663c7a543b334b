#pragma once

#include "platform/ui/IndexPath.h"

#include <QHash>
#include <QList>
#include <QMargins>
#include <QRect>
#include <QSize>
#include <optional>
#include <vector>

namespace platform {

class CollectionView;

// Lays items out in lines along the scroll direction: each line takes items until the next one no
// longer fits across, then the next line starts after the line spacing. Each section has its
// inset and an optional header before and footer after it. Sizes come from the delegate, from
// itemSize, or, with an estimatedItemSize, from the cells themselves.
class CollectionViewFlowLayout
{
public:
    enum class ScrollDirection { Vertical, Horizontal };
    // Whether section insets count from the view's edges or from its safe area.
    enum class SectionInsetReference { FromContentInset, FromSafeArea };
    // Where an item smaller than its line stands in it: centred, or at the line's start (the top
    // of a row), so that the items of a row share one top edge.
    enum class LineAlignment { Center, Start };

    struct Attributes
    {
        enum class Kind { Cell, Header, Footer };
        Kind kind = Kind::Cell;
        IndexPath indexPath;
        QRect frame;
    };

    ScrollDirection scrollDirection() const { return m_scrollDirection; }
    void setScrollDirection(ScrollDirection direction);
    QSize itemSize() const { return m_itemSize; }
    void setItemSize(const QSize &size);
    // A valid size turns on self-sizing: cells report their size for this width (vertical) or
    // height (horizontal) when shown; until then this estimate stands in.
    QSize estimatedItemSize() const { return m_estimatedItemSize; }
    void setEstimatedItemSize(const QSize &size);
    int minimumLineSpacing() const { return m_lineSpacing; }
    void setMinimumLineSpacing(int spacing);
    int minimumInteritemSpacing() const { return m_interitemSpacing; }
    void setMinimumInteritemSpacing(int spacing);
    QMargins sectionInset() const { return m_sectionInset; }
    void setSectionInset(const QMargins &inset);
    SectionInsetReference sectionInsetReference() const { return m_insetReference; }
    void setSectionInsetReference(SectionInsetReference reference);
    LineAlignment lineAlignment() const { return m_lineAlignment; }
    void setLineAlignment(LineAlignment alignment);
    QSize headerReferenceSize() const { return m_headerSize; }
    void setHeaderReferenceSize(const QSize &size);
    QSize footerReferenceSize() const { return m_footerSize; }
    void setFooterReferenceSize(const QSize &size);

    // Drops the computed layout (and the self-measured sizes); the view lays out again.
    void invalidateLayout();

    // Computed on demand from the attached view.
    QSize collectionViewContentSize();
    QList<Attributes> layoutAttributesForElements(const QRect &rect);
    std::optional<QRect> layoutAttributesForItem(const IndexPath &indexPath);
    std::optional<QRect> layoutAttributesForSupplementaryView(Attributes::Kind kind, int section);

private:
    friend class CollectionView;

    struct Line
    {
        int start = 0;
        int end = 0;
        int firstElement = 0;
        int endElement = 0;
    };

    void attach(CollectionView *view) { m_view = view; }
    void changed();
    void prepareIfNeeded();
    QSize sizeOf(const IndexPath &indexPath);
    bool selfSizing() const { return m_estimatedItemSize.isValid(); }
    // Records a cell's own size; true when it differs from what the layout used.
    bool setMeasuredSize(const IndexPath &indexPath, const QSize &size);
    void clearMeasuredSizes() { m_measured.clear(); }

    CollectionView *m_view = nullptr;
    ScrollDirection m_scrollDirection = ScrollDirection::Vertical;
    QSize m_itemSize{50, 50};
    QSize m_estimatedItemSize;
    int m_lineSpacing = 10;
    int m_interitemSpacing = 10;
    QMargins m_sectionInset;
    SectionInsetReference m_insetReference = SectionInsetReference::FromContentInset;
    LineAlignment m_lineAlignment = LineAlignment::Center;
    QSize m_headerSize{0, 0};
    QSize m_footerSize{0, 0};

    bool m_prepared = false;
    QSize m_contentSize;
    std::vector<Attributes> m_elements; // in layout order
    std::vector<Line> m_lines;          // along the scroll axis, in order
    QHash<IndexPath, int> m_itemElement;
    QHash<IndexPath, QSize> m_measured;
};

} // namespace platform
