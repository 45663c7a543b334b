#pragma once

#include "platform/av/MediaRelay.h"
#include "platform/av/VideoThumbnailer.h"

#include <QTimer>

class QVideoFrame;

namespace platform {

class BackEndPlayer;

// One thumbnail request: a silent player seeks to the frame position and the first frame shown
// from there is the still. The video comes through the media relay, so that its certificate is
// checked; the player opens it on a thread of its own, so that neither a slow server nor the
// give-up timer waits for the other. A child of its context, it goes with it, whenever that is;
// otherwise it deletes itself once it has answered.
class VideoThumbnailJob : public QObject
{
    Q_OBJECT

public:
    VideoThumbnailJob(const QUrl &url, QObject *context, VideoThumbnailer::Completion completion);
    ~VideoThumbnailJob() override;

    // The jobs made that have not answered yet.
    static int unanswered();

private:
    void mediaStatusChanged();
    void frameChanged(const QVideoFrame &frame);
    void finish(const QImage &image, const QString &failure = {});

    VideoThumbnailer::Completion m_completion;
    const std::unique_ptr<MediaRelay::Lease> m_lease;
    BackEndPlayer *m_player;
    QTimer m_giveUp;
    qint64 m_targetUs = 0;
    bool m_seeked = false;
    bool m_finished = false;
};

} // namespace platform
