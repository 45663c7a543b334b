/*
 * Declares the optional callbacks of a collection view's delegate: sizes and spacings for the flow
 * layout, and notices of selection, display and scrolling. Every method has a default body, so a
 * subclass overrides only what it needs. A measure returned as std::nullopt makes the flow layout
 * use its own property for that item or section. The notices do nothing by default, and scrolling
 * to the top is allowed unless overridden.
 */
#pragma once

#include "platform/ui/IndexPath.h"

#include <QMargins>
#include <QSize>
#include <QString>
#include <optional>

namespace platform {

class CollectionReusableView;
class CollectionView;
class CollectionViewCell;

// Sizes for the flow layout (an empty answer takes the layout's own value) and what happens to the
// items: selection, display, scrolling.
class CollectionViewDelegate
{
public:
    virtual ~CollectionViewDelegate() = default;

    // An answer here takes precedence over both itemSize and any self-measured or estimated size;
    // the layout asks for every item each time it rebuilds, and again whenever a cell reports its
    // measured size.
    virtual std::optional<QSize> sizeForItemAt(CollectionView *view, const IndexPath &indexPath)
    {
        Q_UNUSED(view)
        Q_UNUSED(indexPath)
        return std::nullopt;
    }
    // With the FromSafeArea inset reference, the layout adds the safe area's insets across the
    // scroll direction on top of this answer.
    virtual std::optional<QMargins> insetForSectionAt(CollectionView *view, int section)
    {
        Q_UNUSED(view)
        Q_UNUSED(section)
        return std::nullopt;
    }
    virtual std::optional<int> minimumLineSpacingForSectionAt(CollectionView *view, int section)
    {
        Q_UNUSED(view)
        Q_UNUSED(section)
        return std::nullopt;
    }
    virtual std::optional<int> minimumInteritemSpacingForSectionAt(CollectionView *view, int section)
    {
        Q_UNUSED(view)
        Q_UNUSED(section)
        return std::nullopt;
    }
    // Only the extent along the scroll axis is used (the height when scrolling vertically); the
    // header always spans the full width across, and zero or less means no header at all.
    virtual std::optional<QSize> referenceSizeForHeaderInSection(CollectionView *view, int section)
    {
        Q_UNUSED(view)
        Q_UNUSED(section)
        return std::nullopt;
    }
    virtual std::optional<QSize> referenceSizeForFooterInSection(CollectionView *view, int section)
    {
        Q_UNUSED(view)
        Q_UNUSED(section)
        return std::nullopt;
    }

    virtual void didSelectItemAt(CollectionView *view, const IndexPath &indexPath)
    {
        Q_UNUSED(view)
        Q_UNUSED(indexPath)
    }
    virtual void didDeselectItemAt(CollectionView *view, const IndexPath &indexPath)
    {
        Q_UNUSED(view)
        Q_UNUSED(indexPath)
    }
    virtual void willDisplayCell(CollectionView *view, CollectionViewCell *cell, const IndexPath &indexPath)
    {
        Q_UNUSED(view)
        Q_UNUSED(cell)
        Q_UNUSED(indexPath)
    }
    virtual void willDisplaySupplementaryView(CollectionView *view, CollectionReusableView *supplementary,
                                              const QString &kind, const IndexPath &indexPath)
    {
        Q_UNUSED(view)
        Q_UNUSED(supplementary)
        Q_UNUSED(kind)
        Q_UNUSED(indexPath)
    }

    virtual void scrollViewDidScroll(CollectionView *view) { Q_UNUSED(view) }
    // Asked before a tap on the status bar scrolls the list to its top.
    virtual bool scrollViewShouldScrollToTop(CollectionView *view)
    {
        Q_UNUSED(view)
        return true;
    }
};

} // namespace platform
