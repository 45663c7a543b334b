/*
 * Lists the media clients that the fault table runs against the fixture server. Each FaultClient
 * entry pairs a name with the good answer the server gives and its content type. It also holds a
 * settings hook that points the client's root at the server's base address, and a start function
 * that sends one request and writes its result into a shared ClientOutcome. List requests record
 * their success and item count, and single-result requests record Filled or Failed. Both test
 * slots hand the same list to FaultTable, one to build the data rows and one to run the current
 * row.
 */
#include "FaultTable.h"
#include "SecretMarkers.h"
#include "TestEnvironment.h"
#include "media/soundcloud/SoundCloudAPI.h"
#include "media/vimeo/VimeoClient.h"
#include "media/vimeo/VimeoVideoExtractor.h"
#include "media/youtube/YoutubeClient.h"

using namespace Qt::StringLiterals;
using Result = ClientOutcome::Result;

namespace {

// QByteArray::replace swaps every occurrence of token, so a fixture holding "tok-1" comes back
// with the SoundCloud access-token marker in its place.
QByteArray withMarkerToken(QByteArray answer, const QByteArray &token)
{
    return answer.replace(token, SecretMarkers::soundCloudAccessToken.toUtf8());
}

// The function-local static is built once, on the first call, so the data slot and the test slot
// see the same entries in the same order.
const QList<FaultClient> &clients()
{
    static const QList<FaultClient> all{
        {u"YouTube"_s, FixtureServer::fixture(u"media/youtube/playlist.json"_s), "application/json",
         [](Config::Settings &settings, const QString &base) { settings.youtubeApiRoot = base + u"/youtube/v3/"_s; },
         [](const QString &, QObject *context, const std::shared_ptr<ClientOutcome> &outcome) {
             YoutubeClient::requestVideos(u"PLharbour"_s, SecretMarkers::youtubeKey, YoutubeRequestType::playlist, {},
                                          {}, context, [outcome](bool success, const auto &, const auto &videos) {
                                              outcome->recordList(success, videos.size());
                                          });
         }},
        {u"Vimeo"_s, FixtureServer::fixture(u"media/vimeo/videos.json"_s), "application/json",
         [](Config::Settings &settings, const QString &base) { settings.vimeoApiRoot = base; },
         [](const QString &, QObject *context, const std::shared_ptr<ClientOutcome> &outcome) {
             VimeoClient::requestVideos(u"777"_s, VimeoListKind::album, {}, 1, context,
                                        [outcome](bool success, bool, const auto &videos) {
                                            outcome->recordList(success, videos.size());
                                        });
         }},
        {u"Vimeo player configuration"_s, FixtureServer::fixture(u"media/vimeo/player_config.json"_s),
         "application/json", [](Config::Settings &settings, const QString &base) { settings.vimeoPlayerRoot = base; },
         [](const QString &, QObject *context, const std::shared_ptr<ClientOutcome> &outcome) {
             VimeoVideoExtractor::extractVideo(u"9"_s, context, [outcome](const auto &video, const auto &) {
                 // The extractor reports through a video that tests true when present; an empty
                 // one counts as Failed.
                 outcome->record(video ? Result::Filled : Result::Failed);
             });
         }},
        {u"SoundCloud token"_s, withMarkerToken(FixtureServer::fixture(u"media/soundcloud/token.json"_s), "tok-1"),
         "application/json", [](Config::Settings &settings, const QString &base) { settings.soundCloudApiRoot = base; },
         [](const QString &, QObject *context, const std::shared_ptr<ClientOutcome> &outcome) {
             SoundCloudAPI::requestAccessToken(context, [outcome](const QString &, bool obtained) {
                 outcome->record(obtained ? Result::Filled : Result::Failed);
             });
         }},
        {u"SoundCloud tracks"_s, FixtureServer::fixture(u"media/soundcloud/tracks_10.json"_s), "application/json",
         [](Config::Settings &settings, const QString &base) { settings.soundCloudApiRoot = base; },
         [](const QString &base, QObject *context, const std::shared_ptr<ClientOutcome> &outcome) {
             // Tracks take a full address built from the base instead of a configured root; an
             // absent list is a failure with zero items.
             SoundCloudAPI::shared().requestTracks(SecretMarkers::soundCloudAccessToken, base + u"/users/42/tracks"_s,
                                                   context, [outcome](const auto &tracks, const auto &) {
                                                       outcome->recordList(tracks.has_value(),
                                                                           tracks ? tracks->size() : 0);
                                                   });
         }},
    };
    return all;
}

} // namespace

class FaultyServerMediaTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void eachClientMeetsEachFault_data() { FaultTable::addRows(clients()); }
    void eachClientMeetsEachFault() { FaultTable::runRow(clients()); }
};

APP_TEST_MAIN(FaultyServerMediaTest)
#include "tst_faultyserver_media.moc"
