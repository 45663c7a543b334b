#pragma once

#include "platform/ui/ScaledImages.h"

#include <QImage>
#include <QPointer>
#include <QWidget>

namespace platform {

// Shows one image, filling the view by default (cropped, centred) with optional rounded corners.
// The image loader sets images into it; a fade lets a new image appear over the old one. It paints
// a picture made for its size once (ScaledImages), off the main thread; until that is ready, the
// image is scaled roughly in the frame.
class ImageView : public QWidget
{
    Q_OBJECT

public:
    enum class ContentMode { ScaleAspectFill, ScaleAspectFit, ScaleToFill };

    explicit ImageView(QWidget *parent = nullptr);

    QImage image() const { return m_image; }
    // A null image clears the view. fadeSeconds > 0 fades the new image in.
    void setImage(const QImage &image, double fadeSeconds = 0);

    ContentMode contentMode() const { return m_contentMode; }
    void setContentMode(ContentMode mode);
    double cornerRadius() const { return m_cornerRadius; }
    void setCornerRadius(double radius);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    friend class ImageLoader;

    ScaledImages::Key pictureKey() const;

    QImage m_image;
    QImage m_picture; // made for m_pictureKey
    ScaledImages::Key m_pictureKey;
    ContentMode m_contentMode = ContentMode::ScaleAspectFill;
    double m_cornerRadius = 0;
    double m_opacity = 1;
    // Which load may still set an image: a newer load or a cancel moves it on.
    quint64 m_loadGeneration = 0;
    QPointer<QObject> m_loadContext;
};

} // namespace platform
