#pragma once

#include "platform/geo/Coordinate.h"

#include <QString>
#include <QUrl>

namespace platform {

// Hands a place to the system's maps app as a "geo:" address. Such addresses are built here from
// a coordinate only; a "geo:" text from outside still cannot leave the app.
class MapsApp
{
public:
    // Whether the system has an app for "geo:" addresses.
    static bool canOpenMaps();
    // "geo:<lat>,<lon>?q=<lat>,<lon>(<name>)", the name percent-encoded.
    static QUrl mapItemUrl(const Coordinate &coordinate, const QString &name);
    static bool openMapItem(const Coordinate &coordinate, const QString &name);
};

} // namespace platform
