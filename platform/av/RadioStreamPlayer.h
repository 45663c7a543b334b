#pragma once

#include "platform/av/IcyMetadataReader.h"
#include "platform/av/PlayerThreads.h"

#include <QObject>
#include <QUrl>
#include <memory>
#include <optional>

namespace platform {

class ArtworkLookup;
class BackEndPlayer;
class IcyStreamConnection;
class StreamBuffer;

// The app's internet radio: plays one live stream at a time and announces its loading state, its
// playing state, the titles the station sends and, when looked up, their artwork. Announcements
// arrive on the main thread. Only http and https streams play.
//
// The stream is read over one connection on a thread of its own; its audio reaches the media player
// through a StreamBuffer once a pre-roll has arrived, and its titles come from the same bytes. The
// player opens the buffer on a thread of its own too: a pre-roll too short to open waits there
// for more, never on the main thread. Closing a stream waits for neither thread. A stream whose
// station stalls in mid-play is loading again until its bytes come.
class RadioStreamPlayer : public QObject
{
    Q_OBJECT

public:
    // The state codes: 1, 2 and 3 follow the media's loading; 0 and 4 say why nothing plays.
    enum State {
        NoStream = 0,        // no stream address
        ReadyToPlay = 1,     // the stream is loaded
        Loading = 2,         // connecting, loading or stalled
        LoadingFinished = 3, // buffering or buffered: playing
        Failed = 4,          // refused, unreachable or not playable
    };
    Q_ENUM(State)

    static constexpr qint64 preRollBytes = 32 * 1024;

    explicit RadioStreamPlayer(QObject *parent = nullptr);
    ~RadioStreamPlayer() override;

    // The one player of the app, made on first use.
    static RadioStreamPlayer *shared();
    // Tests put a scripted player in the shared one's place; nullptr brings the real one back.
    static void setShared(RadioStreamPlayer *player);

    virtual std::optional<QUrl> streamURL() const;
    // Stops what plays and starts this stream; none stops.
    virtual void setStreamURL(const std::optional<QUrl> &url);
    virtual bool isPlaying() const;
    // 1 while playing, 0 while not; none until a stream has been set.
    virtual std::optional<double> rate() const;
    // Resumes, or reconnects to a stream that has ended.
    virtual void play();
    virtual void pause();

    bool isArtworkLookupEnabled() const;
    void setArtworkLookupEnabled(bool enabled);
    int artworkSize() const;
    void setArtworkSize(int pixels);
    void setArtworkLookup(std::shared_ptr<ArtworkLookup> lookup);

Q_SIGNALS:
    void stateChanged(platform::RadioStreamPlayer::State state);
    void playingChanged(bool playing);
    void metadataChanged(const std::optional<QString> &artist, const std::optional<QString> &track);
    // After every change of title while look-up is on; without a look-up hook, never an address.
    void artworkChanged(const std::optional<QUrl> &artwork);

private:
    void openStream();
    void closeStream();
    void handOver(const QByteArray &contentType);
    void fail(const QString &reason);
    void mediaStatusChanged();
    void noteStall(bool stalled);
    void showTitle(const IcyMetadataReader::Title &title);
    void announceState(State state);
    void setPlaying(bool playing);
    BackEndPlayer *mediaPlayer();

    std::optional<QUrl> m_streamURL;
    bool m_playing = false;
    bool m_streamOpen = false; // a connection is reading or the player still has audio to play
    bool m_stalled = false;    // the station has stalled in mid-play
    BackEndPlayer *m_player = nullptr;
    // Shared with the connection's thread and the player, each of which reads or fills it until it
    // lets go.
    std::shared_ptr<StreamBuffer> m_buffer;
    // What the stream's connection announces is dropped with it once the stream has closed.
    std::unique_ptr<QObject> m_streamContext;
    PlayerThreads::Held m_thread; // the connection's
    std::optional<State> m_state;
    std::optional<IcyMetadataReader::Title> m_title;
    bool m_artworkLookupEnabled = false;
    int m_artworkSize = 0;
    std::shared_ptr<ArtworkLookup> m_lookup;
    quint64 m_titleGeneration = 0;
};

} // namespace platform
