#pragma once

#include <QColor>
#include <QWidget>

namespace platform {

// A pair of minus and plus buttons that step a value within a range. Only the user's taps emit
// valueChanged; setValue does not. The scale factor shrinks or grows the whole control.
class Stepper : public QWidget
{
    Q_OBJECT

public:
    explicit Stepper(QWidget *parent = nullptr);

    double value() const { return m_value; }
    // Kept within the range.
    void setValue(double value);
    double minimum() const { return m_minimum; }
    void setMinimum(double minimum);
    double maximum() const { return m_maximum; }
    void setMaximum(double maximum);
    double stepValue() const { return m_step; }
    void setStepValue(double step) { m_step = step; }

    qreal scale() const { return m_scale; }
    void setScale(qreal scale);
    void setTintColor(const QColor &color);

    // Where a tap lowers and raises the value, in the control's coordinates.
    QRect decrementRect() const;
    QRect incrementRect() const;

    QSize sizeHint() const override;

Q_SIGNALS:
    void valueChanged(double value);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    enum class Half { None, Decrement, Increment };
    Half halfAt(const QPoint &point) const;
    bool canStep(Half half) const;
    QRect controlRect() const;

    double m_value = 0;
    double m_minimum = 0;
    double m_maximum = 100;
    double m_step = 1;
    qreal m_scale = 1;
    QColor m_tintColor{0, 122, 255};
    Half m_pressed = Half::None;
};

} // namespace platform
