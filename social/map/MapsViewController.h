#pragma once

#include "listkit/records/TabArguments.h"
#include "platform/geo/MapViewDelegate.h"
#include "platform/ui/ViewController.h"

#include <QList>
#include <memory>

namespace platform {
class ActivityIndicatorView;
class GeoJsonParser;
class MapView;
class Overlay;
struct HttpResponse;
} // namespace platform

// The screen of a "maps" tab: one GeoJSON layer, downloaded from params[0] when it is a web
// address or else the packaged layer of that name, drawn on the map with the camera fitted to its
// points. Tapping a point shows its name and description, with bar buttons to get directions in
// the system's maps app and to open the point's "url".
class MapsViewController : public platform::ViewController, public TabArguments, public platform::MapViewDelegate
{
    Q_OBJECT

public:
    explicit MapsViewController(QObject *parent = nullptr);
    ~MapsViewController() override;

    platform::MapView *mapView_ = nullptr;
    platform::ActivityIndicatorView *loadingIndicator = nullptr;
    // The current layer's parser, already run.
    std::shared_ptr<const platform::GeoJsonParser> parser;

    void renderFeatures();
    void fitBoundsToFeatures();

    bool didTapMarker(platform::MapView *map, platform::Marker *marker) override;
    void didTapInfoWindowOf(platform::MapView *map, platform::Marker *marker) override;
    void didCloseInfoWindowOf(platform::MapView *map, platform::Marker *marker) override;
    void didTapOverlay(platform::MapView *map, platform::Overlay *overlay) override;

    void openUrl();
    void navigateTo();

protected:
    void loadView() override;
    void viewDidLoad() override;

private:
    void download(const QString &address);
    void handleGeoJsonResponse(const platform::HttpResponse &response);
    void parseInBackground(const QByteArray &data);
    void showConnectionError();
    void openUrlOf(const platform::Marker *marker);
};
