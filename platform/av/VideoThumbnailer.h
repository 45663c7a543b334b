#pragma once

#include <QImage>
#include <QObject>
#include <QUrl>
#include <functional>

namespace platform {

// Makes a still of a video: the frame at 2 seconds (or the first frame a shorter video shows).
// Only http and https addresses are read. The completion runs exactly once on the main thread,
// in a later turn, with a null image when no frame can be made; it is dropped when context is gone.
class VideoThumbnailer
{
public:
    using Completion = std::function<void(const QImage &image)>;

    static constexpr qint64 framePositionMs = 2000;

    static void thumbnail(const QUrl &url, QObject *context, Completion completion);

    // Whether no still is being made.
    static bool isIdle();
};

} // namespace platform
