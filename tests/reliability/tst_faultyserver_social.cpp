/*
 * Lists the social, photo and map clients for the fault table. Feed entries build a fresh provider
 * and SocialClient for each request and record the page size through one shared completion. Photo
 * entries do the same through PhotosClient, with parameters computed from the server's base
 * address. The map layer has no completion, so MapLayerWatch opens the map screen and turns its
 * connection alert into Failed and its parsed layer into a feature count. Each watch is a child of
 * the row's context, and its destructor removes the alert observer it installed.
 */
#include "FaultTable.h"
#include "SecretMarkers.h"
#include "TestEnvironment.h"
#include "platform/geo/GeoJsonParser.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/NavigationController.h"
#include "social/facebook/FacebookProvider.h"
#include "social/instagram/InstagramProvider.h"
#include "social/map/MapsViewController.h"
#include "social/model/SocialClient.h"
#include "social/photos/FlickrProvider.h"
#include "social/photos/PhotosClient.h"
#include "social/photos/TumblrProvider.h"
#include "social/photos/WordpressProvider.h"
#include "social/pinterest/PinterestProvider.h"
#include "social/twitter/TwitterProvider.h"

#include <QTimer>

using namespace Qt::StringLiterals;
using Result = ClientOutcome::Result;

namespace {

// One completion shape for every feed: an absent item list is recorded as zero items with the
// given success flag.
SocialCompletion recordPage(const std::shared_ptr<ClientOutcome> &outcome)
{
    return [outcome](bool success, const std::optional<SocialItems> &items, const auto &) {
        outcome->recordList(success, items ? items->size() : 0);
    };
}

// Points both the Graph and Pinterest roots at the server whatever Provider is used, so one helper
// serves Facebook, Instagram and Pinterest.
template <typename Provider>
FaultClient socialFeed(const QString &name, const QString &fixture, const QString &identifier, const QString &key)
{
    return {name, FixtureServer::fixture(fixture), "application/json",
            [](Config::Settings &settings, const QString &base) {
                settings.graphApiRoot = base;
                settings.pinterestApiRoot = base;
            },
            [identifier, key](const QString &, QObject *context, const std::shared_ptr<ClientOutcome> &outcome) {
                SocialRequestParams params;
                SocialClient().requestItems(identifier, key, params, std::make_shared<Provider>(), context,
                                            recordPage(outcome));
            }};
}

// params receives the base address so WordPress can build its site address from it, while Tumblr
// and Flickr ignore it and pass fixed identifiers.
FaultClient photos(const QString &name, const QString &fixture, PhotosClient::Provider provider,
                   std::function<QStringList(const QString &base)> params)
{
    return {name, FixtureServer::fixture(fixture), "application/json",
            [](Config::Settings &settings, const QString &base) {
                settings.tumblrApiRoot = base;
                settings.flickrApiRoot = base;
            },
            [provider = std::move(provider), params = std::move(params)](
                const QString &base, QObject *context, const std::shared_ptr<ClientOutcome> &outcome) {
                PhotosClient().requestPhotos(provider, params(base), 1, context,
                                             [outcome](bool success, const std::optional<QList<Photo>> &photos) {
                                                 outcome->recordList(success, photos ? photos->size() : 0);
                                             });
            }};
}

// The map screen downloads its layer itself: its connection alert is its failure (no answer), the
// layer it drew its result (features, or none from an answer it could not read).
class MapLayerWatch : public QObject
{
public:
    // Parented to context, so the watch, its timer and its navigation go when the row's context
    // goes. The observer is set through a static call, so any alert shown while the watch lives
    // records Failed.
    MapLayerWatch(const QString &address, QObject *context, std::shared_ptr<ClientOutcome> outcome)
        : QObject(context)
    {
        platform::AlertController::setPresentationObserver(
            [outcome](platform::AlertController *) { outcome->record(Result::Failed); });
        auto *screen = new MapsViewController;
        screen->params = {address};
        // The navigation controller is a child of the watch and goes with it.
        auto *navigation = new platform::NavigationController(screen, this);
        navigation->view()->resize(400, 600);
        navigation->view()->show();
        // The screen tells nobody when its layer is read: look each turn until it is.
        auto *poll = new QTimer(this);
        connect(poll, &QTimer::timeout, this, [screen, poll, outcome] {
            // A null parser means the layer has not been read yet; the check runs again on the
            // next tick.
            if (!screen->parser)
                return;
            // Stopping the timer before recording makes sure the count is recorded only once.
            poll->stop();
            outcome->recordList(true, screen->parser->features().size());
        });
        poll->start(10);
    }
    // Clearing the observer keeps alerts shown after this row from recording into its outcome.
    ~MapLayerWatch() override { platform::AlertController::setPresentationObserver({}); }
};

const QList<FaultClient> &clients()
{
    // Built once, on the first call, so both slots read the same list.
    static const QList<FaultClient> all{
        socialFeed<FacebookProvider>(u"Graph"_s, u"social/facebook/posts.json"_s, u"104958162837"_s,
                                     SecretMarkers::graphAccessToken),
        socialFeed<InstagramProvider>(u"Instagram"_s, u"social/instagram/media.json"_s, u"17841400000000000"_s,
                                      SecretMarkers::graphAccessToken),
        socialFeed<PinterestProvider>(u"Pinterest"_s, u"social/pinterest/pins.json"_s, u"saltmere/boats"_s,
                                      SecretMarkers::pinterestAccessToken),
        {u"Twitter"_s, FixtureServer::fixture(u"social/twitter/user_timeline.json"_s), "application/json",
         [](Config::Settings &settings, const QString &base) { settings.twitterApiRoot = base; },
         [](const QString &, QObject *context, const std::shared_ptr<ClientOutcome> &outcome) {
             SocialRequestParams params;
             // Twitter is sent no key: std::nullopt takes the place of an access token.
             SocialClient().requestItems(u"saltmere"_s, std::nullopt, params, std::make_shared<TwitterProvider>(),
                                         context, recordPage(outcome));
         }},
        photos(u"Tumblr"_s, u"social/tumblr/text_and_photo_posts.json"_s, std::make_shared<TumblrProvider>(),
               [](const QString &) { return QStringList{u"harbour-lights"_s}; }),
        photos(u"Flickr"_s, u"social/flickr/gallery.json"_s, std::make_shared<FlickrProvider>(),
               [](const QString &) {
                   return QStringList{u"72157721"_s, u"gallery"_s};
               }),
        photos(u"WordPress photos"_s, u"articles/wordpress/list_page1.json"_s, std::make_shared<WordpressProvider>(),
               [](const QString &base) { return QStringList{base + u"/wp-json/wp/v2/"_s}; }),
        {u"GeoJSON layer"_s, FixtureServer::fixture(u"maps/points_and_line.geojson"_s), "application/geo+json",
         [](Config::Settings &settings, const QString &) {
             // Tiles from nowhere: only the layer meets the fault.
             settings.mapTileUrl = FixtureServer::closedPortUrl().adjusted(QUrl::RemovePath).toString()
                                   + u"/tiles/{z}/{x}/{y}.png?key={key}"_s;
         },
         [](const QString &base, QObject *context, const std::shared_ptr<ClientOutcome> &outcome) {
             // The watch is kept by its parent, context, and the maps key travels in the layer
             // address's query.
             new MapLayerWatch(base + u"/layer.geojson?key="_s + SecretMarkers::mapsApiKey, context, outcome);
         }},
    };
    return all;
}

} // namespace

class FaultyServerSocialTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void eachClientMeetsEachFault_data() { FaultTable::addRows(clients()); }
    void eachClientMeetsEachFault() { FaultTable::runRow(clients()); }
};

APP_TEST_MAIN(FaultyServerSocialTest)
#include "tst_faultyserver_social.moc"
