#pragma once

#include "FixtureServer.h"
#include "PngBytes.h"
#include "platform/network/ImageLoader.h"

#include <QCoreApplication>

// Serves count plain pictures of size at /thumb/<n>.png and loads each once, so that a list
// scrolling through them finds them in the image cache, as after a first look.
inline void cacheThumbnails(FixtureServer &server, int count, const QSize &size)
{
    int loaded = 0;
    QObject context;
    for (int index = 0; index < count; ++index) {
        const QString path = QStringLiteral("/thumb/%1.png").arg(index);
        server.route(path, pngBytes(QColor::fromHsv(index * 40, 160, 200), size), 200, "image/png");
        platform::ImageLoader::load(server.url(path), &context, [&loaded](const QImage &) { ++loaded; });
    }
    while (loaded < count)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}
