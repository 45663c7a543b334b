#pragma once

#include <QMap>
#include <QString>

namespace platform {

// Something shown on a map at geographic positions. The map reads an overlay's geometry and looks
// when it first draws after the overlay was added (a large layer's on a worker), so they are set
// before adding it; its texts and data are read whenever they are needed.
class Overlay
{
public:
    virtual ~Overlay() = default;

    QString title;
    QMap<QString, QString> userData;
};

} // namespace platform
