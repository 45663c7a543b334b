#pragma once

#include <QString>

namespace platform {

// Stand-in for the maps component's key hand-off. The key is kept for the map view and never
// written anywhere.
class MapsKey
{
public:
    static void provide(const QString &key);
    static QString key();
};

} // namespace platform
