/*
 * Paints one image into the widget through a picture that ScaledImages makes and caches for the
 * widget's pixel size, content mode and corner radius. paintEvent looks up the picture for the
 * current key. On a miss, it paints a rough version at once and asks for the picture; when that is
 * ready, the remembered key is cleared and the widget repaints. setImage can fade a new image in
 * by driving the opacity with Animator.
 */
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
    // The fade starts fully transparent; each animation step sets the opacity to its progress,
    // from 0 to 1, and repaints.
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

ScaledImages::Key ImageView::pictureKey() const
{
    // Indexed by ContentMode, so the order must match the enum: fill expands and crops, fit keeps
    // the whole image, and stretch ignores the aspect.
    static constexpr Qt::AspectRatioMode aspects[] = {Qt::KeepAspectRatioByExpanding, Qt::KeepAspectRatio,
                                                      Qt::IgnoreAspectRatio};
    const double pixelRatio = devicePixelRatioF();
    // The size is in device pixels: a 100×50 view at ratio 2 asks for a 200×100 picture. A new
    // image has a new cacheKey and therefore a new key.
    return {m_image.cacheKey(), (QSizeF(size()) * pixelRatio).toSize(), pixelRatio, aspects[int(m_contentMode)],
            m_cornerRadius};
}

void ImageView::paintEvent(QPaintEvent *)
{
    if (m_image.isNull() || width() <= 0 || height() <= 0)
        return;
    QPainter painter(this);
    painter.setOpacity(m_opacity);
    const ScaledImages::Key key = pictureKey();
    // The lookup runs only when the key changes, so repaints at the same size reuse m_picture.
    if (key != m_pictureKey) {
        m_picture = ScaledImages::find(key).value_or(QImage());
        m_pictureKey = key;
    }
    if (!m_picture.isNull()) {
        painter.drawImage(QPoint(0, 0), m_picture);
        return;
    }
    // Roughly now, smoothly from the next frame on.
    ScaledImages::paint(painter, m_image, key, false);
    ScaledImages::prepare(key, m_image, this, [this] {
        // Clearing the key makes the next paint look up the picture that is now ready.
        m_pictureKey = {};
        update();
    });
}

} // namespace platform
