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
    // Views that were never shown are not told when their contents change size: drop every
    // cached measure of their parts and layouts.
    for (QWidget *part : findChildren<QWidget *>())
        part->updateGeometry();
    for (QLayout *nested : findChildren<QLayout *>())
        nested->invalidate();
    if (layout()) {
        layout()->invalidate();
        layout()->activate();
    }
    const int height = hasHeightForWidth() ? heightForWidth(width) : sizeHint().height();
    return {width, height};
}

} // namespace platform
