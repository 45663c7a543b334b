#include "platform/ui/SeekSlider.h"

#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionSlider>

namespace platform {

SeekSlider::SeekSlider(QWidget *parent)
    : QSlider(Qt::Horizontal, parent)
{
}

void SeekSlider::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        QStyleOptionSlider option;
        initStyleOption(&option);
        const QRect groove = style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderGroove, this);
        const QRect handle = style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, this);
        const QPoint tapped = event->position().toPoint();
        // The handle's middle goes under the tap; the press then takes the handle, so that a drag
        // goes on from there.
        if (!handle.contains(tapped)) {
            const int span = groove.width() - handle.width();
            const int along = tapped.x() - groove.x() - handle.width() / 2;
            setSliderPosition(QStyle::sliderValueFromPosition(minimum(), maximum(), along, span, option.upsideDown));
        }
    }
    QSlider::mousePressEvent(event);
}

} // namespace platform
