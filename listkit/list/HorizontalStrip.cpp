/*
 * Two setup calls for a collection view shown as one sideways strip: setUpView sets the view's
 * look and setUpLayout sets its flow. They touch separate objects, so they can run in either
 * order.
 */
#include "listkit/list/HorizontalStrip.h"

#include "platform/ui/CollectionView.h"

namespace HorizontalStrip {

void setUpView(platform::CollectionView *view)
{
    view->setFrameShape(QFrame::NoFrame);
    view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

void setUpLayout(platform::CollectionView *view)
{
    auto &layout = view->collectionViewLayout();
    layout.setScrollDirection(platform::CollectionViewFlowLayout::ScrollDirection::Horizontal);
    // Both spacings are zeroed, so the flow adds no gap between tiles in either direction.
    layout.setMinimumInteritemSpacing(0);
    layout.setMinimumLineSpacing(0);
}

} // namespace HorizontalStrip
