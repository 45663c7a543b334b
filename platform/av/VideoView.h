#pragma once

#include <QVideoFrame>
#include <QWidget>

class QVideoSink;

namespace platform {

// Shows the frames that reach its sink, whole and centred on black. An ordinary widget: controls
// may lie over it and it shows in grabs, unlike a video window of its own.
class VideoView : public QWidget
{
    Q_OBJECT

public:
    explicit VideoView(QWidget *parent = nullptr);

    QVideoSink *videoSink() const { return m_sink; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QVideoSink *m_sink;
    QVideoFrame m_frame;
};

} // namespace platform
