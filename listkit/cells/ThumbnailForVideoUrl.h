#pragma once

#include <QImage>
#include <QObject>
#include <QString>
#include <functional>

// A still of the video at address (the frame at 2 seconds). completion runs exactly once on the
// main thread, with a null image when there is no frame; it is dropped when receiver is gone.
void thumbnailForVideoUrl(const QString &address, QObject *receiver,
                          std::function<void(const QImage &image)> completion);
