#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QSize>

// A picture as PNG bytes, for the fixture server to serve as an image.
inline QByteArray pngBytes(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// A plain picture of one colour as PNG bytes.
inline QByteArray pngBytes(const QColor &color, const QSize &size = {4, 3})
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(color);
    return pngBytes(image);
}
