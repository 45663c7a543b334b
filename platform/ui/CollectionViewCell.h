#pragma once

#include "platform/ui/CollectionReusableView.h"

namespace platform {

// One item's view in a collection view. Subclasses lay out their subviews on the cell itself and
// show the selection as they like.
class CollectionViewCell : public CollectionReusableView
{
    Q_OBJECT

public:
    using CollectionReusableView::CollectionReusableView;

    bool isSelected() const { return m_selected; }
    virtual void setSelected(bool selected) { m_selected = selected; }

private:
    bool m_selected = false;
};

} // namespace platform
