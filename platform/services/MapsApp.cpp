/*
 * Builds "geo:" addresses from a coordinate and an optional name and hands them to ExternalOpener.
 * Whether one can open is asked of ExternalOpener first, and then of the desktop's xdg-mime.
 */
#include "platform/services/MapsApp.h"

#include "platform/foundation/ExternalOpener.h"

#include <QProcess>

using namespace Qt::StringLiterals;

namespace platform {

bool MapsApp::canOpenMaps()
{
    if (ExternalOpener::hasHandler())
        return true;
    // The desktop's registry of scheme handlers.
    QProcess query;
    query.start(u"xdg-mime"_s, {u"query"_s, u"default"_s, u"x-scheme-handler/geo"_s});
    // Waits up to two seconds. A failed start, a timeout, a non-zero exit or an empty answer all
    // count as no handler.
    return query.waitForFinished(2000) && query.exitCode() == 0 && !query.readAllStandardOutput().trimmed().isEmpty();
}

QUrl MapsApp::mapItemUrl(const Coordinate &coordinate, const QString &name)
{
    // Always "." decimals, whatever the locale.
    const QString place = QString::number(coordinate.latitude, 'g', 10) + u','
                          + QString::number(coordinate.longitude, 'g', 10);
    // With 48.8584 and 2.2945 this gives geo:48.8584,2.2945?q=48.8584,2.2945, using up to ten
    // significant digits.
    QString address = u"geo:"_s + place + u"?q="_s + place;
    if (!name.isEmpty())
        address += u'(' + QString::fromLatin1(QUrl::toPercentEncoding(name)) + u')';
    return QUrl(address, QUrl::StrictMode);
}

bool MapsApp::openMapItem(const Coordinate &coordinate, const QString &name)
{
    return ExternalOpener::handOver(mapItemUrl(coordinate, name));
}

} // namespace platform
