#pragma once

#include "FixtureServer.h"
#include "PngBytes.h"
#include "platform/network/ImageLoader.h"

#include <QCoreApplication>
#include <QString>

// Plain pictures a list shows, served by the local server and already in the image cache while
// the list scrolls, as after a first look.
class CachedPictures
{
public:
    // count pictures of size at folder/<n>.png.
    CachedPictures(FixtureServer &server, const QString &folder, int count, const QSize &size)
        : m_server(server)
        , m_folder(folder)
        , m_count(count)
    {
        int loaded = 0;
        QObject context;
        for (int index = 0; index < count; ++index) {
            const QString path = pathOf(index);
            server.route(path, pngBytes(QColor::fromHsv(index * 40, 150, 205), size), 200, "image/png");
            platform::ImageLoader::load(server.url(path), &context, [&loaded](const QImage &) { ++loaded; });
        }
        while (loaded < count)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }

    // The address of one of them, for the record at index.
    QString address(int index) const { return m_server.base() + pathOf(index % m_count); }
    // Pictures the server handed out after the first look: none while a list scrolls.
    double fetchesSinceCached() const { return double(m_server.requests().size() - m_count); }

private:
    QString pathOf(int index) const { return QStringLiteral("%1/%2.png").arg(m_folder).arg(index); }

    FixtureServer &m_server;
    QString m_folder;
    int m_count;
};
