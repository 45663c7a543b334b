#pragma once

#include "platform/ui/IndexPath.h"

#include <QString>

namespace platform {

class CollectionReusableView;
class CollectionView;
class CollectionViewCell;

// What a collection view shows: counts, and a configured cell (dequeued from the view) per item.
class CollectionViewDataSource
{
public:
    virtual ~CollectionViewDataSource() = default;

    virtual int numberOfSections(CollectionView *view)
    {
        Q_UNUSED(view)
        return 1;
    }
    virtual int numberOfItemsInSection(CollectionView *view, int section) = 0;
    virtual CollectionViewCell *cellForItemAt(CollectionView *view, const IndexPath &indexPath) = 0;

    // A header or footer (kind is CollectionView::elementKindSectionHeader or ...Footer); shown
    // only where the layout gives it a size.
    virtual CollectionReusableView *viewForSupplementaryElement(CollectionView *view, const QString &kind,
                                                                const IndexPath &indexPath)
    {
        Q_UNUSED(view)
        Q_UNUSED(kind)
        Q_UNUSED(indexPath)
        return nullptr;
    }
};

} // namespace platform
