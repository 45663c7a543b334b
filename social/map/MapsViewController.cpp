/*
 * Shows one GeoJSON layer on a map. viewDidLoad reads argument 0 and either downloads it or reads
 * a packaged file; both paths end in parseInBackground, which parses off the main thread and
 * stores the parser before renderFeatures draws overlays and fits the camera. A marker tap sets a
 * snippet from the point's properties, along with bar buttons. Those buttons act on whatever
 * marker the map has selected when they are pressed. Only a web address from a point's "url" is
 * ever opened.
 */
#include "social/map/MapsViewController.h"

#include "app/LinkOpener.h"
#include "app/config/Config.h"
#include "listkit/alerts/ConnectionErrorAlert.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Queues.h"
#include "platform/foundation/Resources.h"
#include "platform/foundation/Strings.h"
#include "platform/foundation/UrlPolicy.h"
#include "platform/geo/GeoJsonParser.h"
#include "platform/geo/GeoJsonRenderer.h"
#include "platform/geo/MapView.h"
#include "platform/geo/Marker.h"
#include "platform/network/HttpClient.h"
#include "platform/services/MapsApp.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/OpenExternally.h"

using namespace Qt::StringLiterals;

namespace {

// Margin kept on each side around the points when the camera fits them.
constexpr double fitInset = 100;

// Only a web address may be opened from a point's "url".
std::optional<QString> webUrlOf(const platform::Marker *marker)
{
    // A null marker, or one whose data has no "url", gives none.
    if (!marker || !marker->userData.contains(u"url"_s))
        return std::nullopt;
    const QString url = marker->userData.value(u"url"_s);
    if (!platform::UrlPolicy::isWebUrl(QUrl(url, QUrl::StrictMode)))
        return std::nullopt;
    return url;
}

} // namespace

MapsViewController::MapsViewController(QObject *parent)
    : platform::ViewController(parent)
{
}

MapsViewController::~MapsViewController() = default;

void MapsViewController::loadView()
{
    // The map view becomes the controller's view here, so viewDidLoad can configure it.
    mapView_ = new platform::MapView;
    setView(mapView_);
}

void MapsViewController::viewDidLoad()
{
    platform::ViewController::viewDidLoad();
    mapView_->myLocationEnabled = true;
    mapView_->compassButton = true;
    mapView_->setDelegate(this);
    mapView_->setTileUrlTemplate(Config::mapTileUrl());
    mapView_->setAttribution(Config::mapTileAttribution());

    const std::optional<QString> layer = argument(0);
    // With no argument 0 there is nothing to load: the problem is logged and the connection error
    // alert is shown.
    if (!layer) {
        platform::log(u"A map tab needs a GeoJSON address or layer name"_s);
        showConnectionError();
        return;
    }
    // Any argument that starts with "http", including https, is downloaded; anything else is taken
    // as a packaged name.
    if (layer->startsWith(u"http"_s)) {
        download(*layer);
        return;
    }
    // Only a bare name inside the packaged "Local" folder counts.
    const std::optional<QByteArray> packaged = platform::Resources::readLocalFile(*layer, u"geojson"_s);
    // A missing packaged layer is only logged: no alert is shown, and the map stays empty.
    if (!packaged) {
        platform::log(u"No packaged GeoJSON layer named %1"_s.arg(*layer));
        return;
    }
    parseInBackground(*packaged);
}

void MapsViewController::download(const QString &address)
{
    const QUrl url(address, QUrl::StrictMode);
    // The query may carry a key.
    platform::log(u"Retrieving geojson from url: "_s + platform::UrlPolicy::redacted(url));
    // The spinner stands in for the title until handleGeoJsonResponse removes it.
    loadingIndicator = new platform::ActivityIndicatorView;
    loadingIndicator->startAnimating();
    navigationItem()->setTitleView(loadingIndicator);
    // An address that fails strict parsing or has no host is never requested. It still passes
    // through handleGeoJsonResponse, so the spinner is removed.
    if (!url.isValid() || url.host().isEmpty()) {
        // Nothing will arrive, so nothing may spin.
        platform::HttpResponse refused;
        refused.errorText = u"not a valid address"_s;
        handleGeoJsonResponse(refused);
        return;
    }
    platform::HttpClient::get(url, this,
                              [this](const platform::HttpResponse &response) { handleGeoJsonResponse(response); });
}

void MapsViewController::handleGeoJsonResponse(const platform::HttpResponse &response)
{
    // The spinner is removed first, on every answer, so it never outlives the request.
    navigationItem()->setTitleView(nullptr);
    if (loadingIndicator) {
        loadingIndicator->deleteLater();
        loadingIndicator = nullptr;
    }
    // The status plays no part: an error page simply holds no layer.
    if (response.isTransportFailure()) {
        platform::log(u"Error retreiving geojson: "_s + response.errorText);
        showConnectionError();
        return;
    }
    // Any body that arrives is parsed, whatever its status.
    parseInBackground(response.body);
}

void MapsViewController::showConnectionError()
{
    present(connectionErrorAlert(), true);
}

void MapsViewController::parseInBackground(const QByteArray &data)
{
    platform::runInBackground<std::shared_ptr<const platform::GeoJsonParser>>(
        this,
        [data] {
            // The data is captured by value, so the background task works on its own copy.
            auto parsed = std::make_shared<platform::GeoJsonParser>(data);
            // An empty answer is a layer without features, as an empty FeatureCollection is.
            if (!data.trimmed().isEmpty())
                parsed->parse();
            return std::shared_ptr<const platform::GeoJsonParser>(parsed);
        },
        [this](std::shared_ptr<const platform::GeoJsonParser> parsed) {
            // The parser is stored before rendering, because renderFeatures and
            // fitBoundsToFeatures both read it.
            parser = std::move(parsed);
            renderFeatures();
        });
}

void MapsViewController::renderFeatures()
{
    if (!parser)
        return;
    // The server answered: a layer it sent that cannot be read draws nothing, and only the log
    // says why.
    if (!parser->errorReason().isEmpty())
        platform::log(u"GeoJSON layer could not be read: "_s + parser->errorReason());
    const auto &features = parser->features();
    const auto overlays = platform::GeoJsonRenderer(mapView_, features).render();
    // Overlays are paired with features by index, and the loop stops at the shorter list. For
    // example, 5 features and 4 overlays pair only the first 4.
    for (qsizetype i = 0; i < overlays.size() && i < features.size(); ++i) {
        const platform::GeoJsonFeature &feature = features[i];
        // Only point features with properties get data; a "name" property also becomes the
        // marker's title.
        if (!feature.isPoint() || feature.properties.isEmpty())
            continue;
        overlays[i]->userData = feature.properties;
        if (feature.properties.contains(u"name"_s))
            overlays[i]->title = feature.properties.value(u"name"_s);
    }
    fitBoundsToFeatures();
}

void MapsViewController::fitBoundsToFeatures()
{
    platform::CoordinateBounds bounds;
    if (parser) {
        for (const platform::GeoJsonFeature &feature : parser->features()) {
            // Each point adds its first coordinate; lines and polygons never move the camera.
            if (feature.isPoint())
                bounds.include(feature.geometry->points.first());
        }
    }
    mapView_->moveCamera(platform::CameraUpdate::fitBounds(bounds, QMarginsF(fitInset, fitInset, fitInset, fitInset)));
}

bool MapsViewController::didTapMarker(platform::MapView *map, platform::Marker *marker)
{
    marker->appearAnimation = platform::Marker::AppearAnimation::Pop;
    // The first of these keys that is present gives the snippet. For example, a point with both
    // "description" and "popupContent" shows its "description".
    for (const QString &key : {u"snippet"_s, u"description"_s, u"popupContent"_s}) {
        if (marker->userData.contains(key)) {
            marker->snippet = marker->userData.value(key);
            break;
        }
    }
    map->setSelectedMarker(marker);
    map->animateToLocation(marker->position);

    // Each tap builds a new set of buttons that replaces the last one. Navigate always appears;
    // open appears only when the point has a web "url".
    auto *navigate = new platform::BarButtonItem(platform::Resources::image(u"btn_navigate"_s));
    connect(navigate, &platform::BarButtonItem::triggered, this, &MapsViewController::navigateTo);
    QList<platform::BarButtonItem *> items{navigate};
    if (webUrlOf(marker)) {
        auto *open = new platform::BarButtonItem(platform::Strings::localized(u"open"_s));
        connect(open, &platform::BarButtonItem::triggered, this, &MapsViewController::openUrl);
        items.append(open);
    }
    navigationItem()->setRightBarButtonItems(items);
    return true;
}

void MapsViewController::didTapInfoWindowOf(platform::MapView *, platform::Marker *marker)
{
    openUrlOf(marker);
}

void MapsViewController::didCloseInfoWindowOf(platform::MapView *, platform::Marker *)
{
    // Closing the info window removes the buttons that the marker tap added.
    navigationItem()->setRightBarButtonItems({});
}

void MapsViewController::didTapOverlay(platform::MapView *, platform::Overlay *) { }

void MapsViewController::openUrl()
{
    // The button carries no marker of its own; it acts on the marker that is selected when it is
    // pressed.
    openUrlOf(mapView_ ? mapView_->selectedMarker() : nullptr);
}

void MapsViewController::openUrlOf(const platform::Marker *marker)
{
    if (const std::optional<QString> url = webUrlOf(marker))
        LinkOpener::openLink(*url, navigationController());
}

void MapsViewController::navigateTo()
{
    const platform::Marker *marker = mapView_ ? mapView_->selectedMarker() : nullptr;
    // With no selected marker nothing happens. If no maps app can open the place, or opening
    // fails, reportNotOpened is given the place's map item URL.
    if (!marker)
        return;
    // Without an app for the place the button says so, as a link that no app opens does.
    if (!platform::MapsApp::canOpenMaps() || !platform::MapsApp::openMapItem(marker->position, marker->title))
        platform::reportNotOpened(platform::MapsApp::mapItemUrl(marker->position, marker->title), this);
}
