#include "platform/ui/CollectionReusableView.h"

#include <QLayout>

namespace platform {

CollectionReusableView::CollectionReusableView(QWidget *parent)
    : QWidget(parent)
{
}

QSize CollectionReusableView::systemLayoutSizeFitting(int width) const
{
    // Fonts and margins come from the style, which applies only once the view is polished.
    const_cast<CollectionReusableView *>(this)->ensurePolished();
    if (layout())
        layout()->activate();
    const int height = hasHeightForWidth() ? heightForWidth(width) : sizeHint().height();
    return {width, height};
}

} // namespace platform
