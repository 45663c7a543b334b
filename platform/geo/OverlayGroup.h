#pragma once

#include "platform/geo/Overlay.h"

#include <QList>
#include <memory>

namespace platform {

// Several overlays shown and tapped as one (a multi-part shape or a collection).
class OverlayGroup : public Overlay
{
public:
    explicit OverlayGroup(QList<std::shared_ptr<Overlay>> members = {})
        : members(std::move(members))
    {
    }

    QList<std::shared_ptr<Overlay>> members;
};

} // namespace platform
