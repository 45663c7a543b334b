#pragma once

#include "listkit/records/TabArguments.h"
#include "platform/av/RadioStreamPlayer.h"
#include "platform/ui/ViewController.h"

#include <QPointer>
#include <optional>

class QLabel;
class QPushButton;

namespace platform {
class ActivityIndicatorView;
class ImageView;
} // namespace platform

// The internet radio of a tab: plays the stream of the tab's first argument through the app's one
// radio player and shows the station's artwork, track and artist; the radio's part in the playback
// session (what the system's media controls show and send) outlives it. The stream keeps playing
// when the screen goes; a screen shown again on the playing stream shows what was last announced.
class RadioViewController : public platform::ViewController, public TabArguments
{
    Q_OBJECT

public:
    explicit RadioViewController(QObject *parent = nullptr);

    // The packaged picture of that name as the screen shows it ("play", "pause", "album_placeholder").
    static QImage packagedImage(const QString &name);

    platform::RadioStreamPlayer *const player;

    // Made with the view.
    QPointer<QWidget> imageView;                 // carries the shadow
    QPointer<platform::ImageView> realImageView; // the rounded artwork inside it
    QPointer<platform::ActivityIndicatorView> loadingIndicator;
    QPointer<QLabel> trackName;
    QPointer<QLabel> artist;
    QPointer<platform::ImageView> playButtonImage;
    QPointer<QPushButton> playButton;

    void playPauseClicked();

protected:
    void loadView() override;
    void viewWillAppear(bool animated) override;

private:
    void attachToPlayer();
    void startOrRestoreStream();
    std::optional<QUrl> wantedStream() const;
    void updateLoadingIndicator(int code);
    void updatePlayButtonImage();
    void showMetadata(const std::optional<QString> &artistName, const std::optional<QString> &track);
    void showArtwork(const std::optional<QUrl> &artwork);

    QMetaObject::Connection m_stateConnection;
    QMetaObject::Connection m_playingConnection;
    QMetaObject::Connection m_metadataConnection;
    QMetaObject::Connection m_artworkConnection;
};
