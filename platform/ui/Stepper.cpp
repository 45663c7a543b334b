/*
 * Draws a rounded outline split into a minus half and a plus half, sized from a natural 94 by 32
 * pixels times m_scale, and centred in the widget. A left press records which half it hit in
 * m_pressed. The release steps the value by m_step only when it lands on that same half, the
 * widget is enabled and the value can still move that way. setValue clamps and repaints, and
 * setMinimum and setMaximum re-clamp through it. Only a tap emits valueChanged. Each glyph is
 * dimmed to alpha 90 when its half cannot step.
 */
#include "platform/ui/Stepper.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>

namespace platform {

namespace {
// The phone's stepper at its natural size.
constexpr int naturalWidth = 94;
constexpr int naturalHeight = 32;
constexpr qreal cornerRadius = 8;
// Half the length of each glyph stroke at scale 1, so a minus sign spans 14 pixels before scaling.
constexpr qreal glyphHalfLength = 7;
// Alpha, out of 255, given to a glyph whose half cannot step or when the widget is disabled.
constexpr int disabledAlpha = 90;
} // namespace

Stepper::Stepper(QWidget *parent)
    : QWidget(parent)
{
    // With a fixed policy, layouts give the widget its sizeHint, which follows m_scale.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void Stepper::setValue(double value)
{
    // std::clamp needs its low bound not above its high bound. Taking max(min, max) as the upper
    // bound pins the value at the minimum when the range is reversed: min 10 and max 5 give 10.
    m_value = std::clamp(value, m_minimum, std::max(m_minimum, m_maximum));
    update();
}

void Stepper::setMinimum(double minimum)
{
    m_minimum = minimum;
    // Re-clamps the current value against the new bound.
    setValue(m_value);
}

void Stepper::setMaximum(double maximum)
{
    m_maximum = maximum;
    setValue(m_value);
}

void Stepper::setScale(qreal scale)
{
    m_scale = scale;
    // sizeHint depends on m_scale, so the layout must be told to ask again.
    updateGeometry();
    update();
}

void Stepper::setTintColor(const QColor &color)
{
    m_tintColor = color;
    update();
}

QSize Stepper::sizeHint() const
{
    // At scale 0.5 this gives 47 by 16.
    return QSize(qRound(naturalWidth * m_scale), qRound(naturalHeight * m_scale));
}

QRect Stepper::controlRect() const
{
    const QSize size = sizeHint();
    // Centred when the widget is larger than the hint. The offsets go negative when it is smaller.
    return QRect(QPoint((width() - size.width()) / 2, (height() - size.height()) / 2), size);
}

QRect Stepper::decrementRect() const
{
    const QRect control = controlRect();
    return control.adjusted(0, 0, -control.width() / 2, 0);
}

QRect Stepper::incrementRect() const
{
    const QRect control = controlRect();
    return control.adjusted(control.width() / 2, 0, 0, 0);
}

Stepper::Half Stepper::halfAt(const QPoint &point) const
{
    // Decrement is tested first, so with an odd width (95 gives halves of 48 and 48 starting 47
    // apart) the shared middle column counts as decrement.
    if (decrementRect().contains(point))
        return Half::Decrement;
    if (incrementRect().contains(point))
        return Half::Increment;
    return Half::None;
}

bool Stepper::canStep(Half half) const
{
    switch (half) {
    case Half::Decrement:
        return m_value > m_minimum;
    case Half::Increment:
        return m_value < m_maximum;
    case Half::None:
        break;
    }
    return false;
}

void Stepper::mousePressEvent(QMouseEvent *event)
{
    // Only a left press arms a half. Any other button clears what was armed, so its release cannot
    // step.
    m_pressed = event->button() == Qt::LeftButton ? halfAt(event->position().toPoint()) : Half::None;
    event->accept();
}

void Stepper::mouseReleaseEvent(QMouseEvent *event)
{
    // m_pressed is cleared before the checks, so every release disarms, including a rejected one.
    const Half pressed = m_pressed;
    m_pressed = Half::None;
    event->accept();
    // A tap counts where it began and ended on the same button.
    if (pressed == Half::None || halfAt(event->position().toPoint()) != pressed || !isEnabled() || !canStep(pressed))
        return;
    // setValue clamps the result: value 99.5, step 1 and maximum 100 give 100.
    setValue(m_value + (pressed == Half::Increment ? m_step : -m_step));
    // Emitted after setValue, so listeners read the clamped value.
    Q_EMIT valueChanged(m_value);
}

void Stepper::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The half-pixel inset puts the 1-pixel antialiased outline on whole pixels inside the
    // control.
    const QRectF control = QRectF(controlRect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPen pen(m_tintColor, 1);
    painter.setPen(pen);
    painter.drawRoundedRect(control, cornerRadius * m_scale, cornerRadius * m_scale);
    painter.drawLine(QPointF(control.center().x(), control.top()), QPointF(control.center().x(), control.bottom()));

    const qreal glyph = glyphHalfLength * m_scale;
    // Glyph strokes thicken with scale, while the outline and divider stay at 1 pixel.
    pen.setWidthF(1.5 * m_scale);
    for (const Half half : {Half::Decrement, Half::Increment}) {
        QColor color = m_tintColor;
        if (!canStep(half) || !isEnabled())
            color.setAlpha(disabledAlpha);
        pen.setColor(color);
        painter.setPen(pen);
        const QPointF centre = QRectF(half == Half::Decrement ? decrementRect() : incrementRect()).center();
        painter.drawLine(centre - QPointF(glyph, 0), centre + QPointF(glyph, 0));
        if (half == Half::Increment)
            painter.drawLine(centre - QPointF(0, glyph), centre + QPointF(0, glyph));
    }
}

} // namespace platform
