/*
 * Draws twelve spokes around the centre. While the timer runs, their shading moves on by one spoke
 * every 80 ms, so the wheel turns once in 960 ms. Showing and hiding follow hidesWhenStopped
 * whenever the wheel is not animating.
 */
#include "platform/ui/ActivityIndicatorView.h"

#include <QPainter>

namespace platform {
namespace {

constexpr int spokes = 12;
constexpr int frameIntervalMs = 80;

} // namespace

ActivityIndicatorView::ActivityIndicatorView(QWidget *parent)
    : QWidget(parent)
{
    m_timer.setInterval(frameIntervalMs);
    connect(&m_timer, &QTimer::timeout, this, [this]() {
        m_step = (m_step + 1) % spokes;
        update();
    });
    // It starts stopped, so it is hidden from the start whenever it hides while stopped.
    setVisible(!m_hidesWhenStopped);
}

void ActivityIndicatorView::startAnimating()
{
    m_timer.start();
    show();
}

void ActivityIndicatorView::stopAnimating()
{
    m_timer.stop();
    if (m_hidesWhenStopped)
        hide();
}

void ActivityIndicatorView::setHidesWhenStopped(bool hides)
{
    m_hidesWhenStopped = hides;
    // While animating it stays visible, and the new setting takes effect at the next
    // stopAnimating.
    if (!isAnimating())
        setVisible(!hides);
}

void ActivityIndicatorView::setColor(const QColor &color)
{
    m_color = color;
    update();
}

void ActivityIndicatorView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Fits the smaller side. At 24 by 24 the radius is 12, the pen is 2.4 wide, and each spoke
    // runs from 5.4 to 10.8 out from the centre.
    const qreal radius = std::min(width(), height()) / 2.0;
    painter.translate(width() / 2.0, height() / 2.0);
    QPen pen(m_color, std::max(1.5, radius / 5.0), Qt::SolidLine, Qt::RoundCap);
    for (int i = 0; i < spokes; ++i) {
        // The leading spoke is darkest; the ones behind it fade out.
        QColor color = m_color;
        // Alpha goes from 0.25 to 1.0 by the spoke's distance after m_step. At m_step 3, spoke 3
        // gets 0.25 and spoke 2 gets 1.0.
        color.setAlphaF(0.25 + 0.75 * ((i - m_step + spokes) % spokes) / double(spokes - 1));
        pen.setColor(color);
        painter.setPen(pen);
        painter.drawLine(QPointF(0, -radius * 0.45), QPointF(0, -radius * 0.9));
        painter.rotate(360.0 / spokes);
    }
}

} // namespace platform
