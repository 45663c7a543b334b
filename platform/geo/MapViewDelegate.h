#pragma once

namespace platform {

class MapView;
class Marker;
class Overlay;

// What a map reports about taps. Every callback has a do-nothing default.
class MapViewDelegate
{
public:
    virtual ~MapViewDelegate() = default;

    // Answers whether the tap was handled; if not, the map selects the marker itself.
    virtual bool didTapMarker(MapView *, Marker *) { return false; }
    virtual void didTapInfoWindowOf(MapView *, Marker *) { }
    virtual void didCloseInfoWindowOf(MapView *, Marker *) { }
    virtual void didTapOverlay(MapView *, Overlay *) { }
};

} // namespace platform
