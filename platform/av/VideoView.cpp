/*
 * Keeps the latest frame from its video sink and paints it scaled to fit, with its aspect ratio
 * kept, over a black fill.
 */
#include "platform/av/VideoView.h"

#include <QPainter>
#include <QVideoSink>

namespace platform {

VideoView::VideoView(QWidget *parent)
    : QWidget(parent)
    , m_sink(new QVideoSink(this))
{
    // Every paint fills the whole rect, so Qt need not clear the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    connect(m_sink, &QVideoSink::videoFrameChanged, this, [this](const QVideoFrame &frame) {
        m_frame = frame;
        update();
    });
}

void VideoView::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event)
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
    if (m_frame.isValid())
        m_frame.paint(&painter, rect(), {Qt::black, Qt::KeepAspectRatio});
}

} // namespace platform
