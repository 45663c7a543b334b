#include "platform/ui/ImageView.h"

#include "platform/ui/Animator.h"

#include <QPainter>
#include <QPainterPath>

namespace platform {

ImageView::ImageView(QWidget *parent)
    : QWidget(parent)
{
}

void ImageView::setImage(const QImage &image, double fadeSeconds)
{
    m_image = image;
    m_opacity = 1;
    update();
    if (fadeSeconds <= 0 || image.isNull())
        return;
    m_opacity = 0;
    AnimationOptions options;
    options.duration = fadeSeconds;
    options.curve = AnimationCurve::Linear;
    Animator::animate(this, options, [this](double progress) {
        m_opacity = progress;
        update();
    });
}

void ImageView::setContentMode(ContentMode mode)
{
    m_contentMode = mode;
    update();
}

void ImageView::setCornerRadius(double radius)
{
    m_cornerRadius = radius;
    update();
}

void ImageView::paintEvent(QPaintEvent *)
{
    if (m_image.isNull() || width() <= 0 || height() <= 0)
        return;
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    painter.setOpacity(m_opacity);
    if (m_cornerRadius > 0) {
        QPainterPath clip;
        clip.addRoundedRect(rect(), m_cornerRadius, m_cornerRadius);
        painter.setClipPath(clip);
    }
    QSizeF drawn = m_image.size();
    switch (m_contentMode) {
    case ContentMode::ScaleAspectFill:
        drawn.scale(size(), Qt::KeepAspectRatioByExpanding);
        break;
    case ContentMode::ScaleAspectFit:
        drawn.scale(size(), Qt::KeepAspectRatio);
        break;
    case ContentMode::ScaleToFill:
        drawn = size();
        break;
    }
    const QRectF target(QPointF((width() - drawn.width()) / 2, (height() - drawn.height()) / 2), drawn);
    painter.drawImage(target, m_image);
}

} // namespace platform
