/*
 * Builds the radio screen (shadowed artwork, track and artist labels, a loading spinner and a
 * play/pause button) and ties it to the single shared stream player. Each time a screen appears it
 * becomes the only receiver of the player's state, playing, metadata and artwork signals, and cuts
 * the connections of the screen that held that role before. It then points the player at the tab's
 * first argument, unless that stream is already playing, in which case it shows what was last
 * announced. Every announcement is stored in radioNowPlaying(), so a later screen can show it
 * again. The widget checks let the slots run whether or not the view's widgets exist.
 */
#include "media/radio/RadioViewController.h"

#include "app/bars/GradientStyle.h"
#include "media/radio/RadioNowPlaying.h"
#include "media/radio/RadioPlayback.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Resources.h"
#include "platform/network/ImageLoader.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/ScreenMetrics.h"

#include <QGraphicsDropShadowEffect>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

constexpr int artworkSide = 280;
constexpr int playButtonSide = 72;
// Side in pixels of the artwork the player is asked for, and also the size used when a packaged
// icon reports no size of its own.
constexpr int artworkLookupSize = 500;
// Screens of this many native pixels or fewer have no room for the artist line.
constexpr double smallScreenPixelHeight = 1136;

// The screen that hears the radio's announcements: the last one to appear.
QPointer<RadioViewController> &playerDelegate()
{
    // Because it is a QPointer, it goes null when the listening screen is destroyed, so
    // attachToPlayer then has no old connections to cut.
    static QPointer<RadioViewController> screen;
    return screen;
}

QLabel *centredLabel(int pixelSize, const QString &colour, QWidget *parent)
{
    auto *label = new QLabel(parent);
    // Titles come from the station: never read as markup.
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    // For example, centredLabel(22, "#1c1c1e", root) gives the style "color: #1c1c1e; font-size:
    // 22px;".
    label->setStyleSheet(u"color: %1; font-size: %2px;"_s.arg(colour).arg(pixelSize));
    return label;
}

} // namespace

// Every radio screen holds the same player pointer, which is how a stream started by one screen is
// still the one a later screen sees.
RadioViewController::RadioViewController(QObject *parent)
    : platform::ViewController(parent)
    , player(platform::RadioStreamPlayer::shared())
{
}

QImage RadioViewController::packagedImage(const QString &name)
{
    const QIcon icon = platform::Resources::image(name);
    // Uses the icon's first available size, or 500×500 when the icon lists no sizes (value(0,
    // fallback) covers the empty list).
    const QSize size = icon.availableSizes().value(0, QSize(artworkLookupSize, artworkLookupSize));
    return icon.pixmap(size).toImage();
}

void RadioViewController::loadView()
{
    auto *root = new QWidget;
    root->setObjectName(u"radioScreen"_s);
    root->setStyleSheet(u"#radioScreen { background: white; }"_s);
    auto *layout = new QVBoxLayout(root);
    layout->setContentsMargins(24, 24, 24, 32);
    layout->setSpacing(12);
    // This stretch and the one added after the play button split the spare height equally, which
    // centres the column vertically.
    layout->addStretch(1);

    // An outer view that casts the shadow around an inner one whose corners are rounded.
    imageView = new QWidget(root);
    imageView->setFixedSize(artworkSide, artworkSide);
    auto *shadow = new QGraphicsDropShadowEffect(imageView);
    shadow->setColor(QColor::fromRgbF(0, 0, 0, 0.24f));
    shadow->setOffset(0, 0);
    shadow->setBlurRadius(10 * 2); // a shadow radius of 10 spreads like a blur of twice that
    imageView->setGraphicsEffect(shadow);
    auto *artworkLayout = new QVBoxLayout(imageView);
    artworkLayout->setContentsMargins(0, 0, 0, 0);
    // A zero-margin layout makes the rounded view fill the shadowed frame exactly, so the shadow
    // follows its edges.
    realImageView = new platform::ImageView(imageView);
    realImageView->setCornerRadius(25);
    realImageView->setImage(packagedImage(u"album_placeholder"_s));
    artworkLayout->addWidget(realImageView);
    layout->addWidget(imageView, 0, Qt::AlignHCenter);
    layout->addSpacing(16);

    trackName = centredLabel(22, u"#1c1c1e"_s, root);
    layout->addWidget(trackName);
    artist = centredLabel(17, u"#8e8e93"_s, root);
    layout->addWidget(artist);

    loadingIndicator = new platform::ActivityIndicatorView(root);
    // The spinner runs from the moment it is built and stops only when updateLoadingIndicator sees
    // ReadyToPlay or LoadingFinished.
    loadingIndicator->startAnimating();
    layout->addWidget(loadingIndicator, 0, Qt::AlignHCenter);

    playButton = new QPushButton(root);
    playButton->setFixedSize(playButtonSide, playButtonSide);
    playButton->setCursor(Qt::PointingHandCursor);
    applyGradientStyle(playButton);
    auto *buttonLayout = new QVBoxLayout(playButton);
    buttonLayout->setContentsMargins(0, 0, 0, 0);
    playButtonImage = new platform::ImageView(playButton);
    playButtonImage->setContentMode(platform::ImageView::ContentMode::ScaleAspectFit);
    // Clicks pass through the image to the button beneath it, so the whole 72-pixel square
    // triggers playPauseClicked.
    playButtonImage->setAttribute(Qt::WA_TransparentForMouseEvents);
    buttonLayout->addWidget(playButtonImage);
    connect(playButton, &QPushButton::clicked, this, &RadioViewController::playPauseClicked);
    layout->addWidget(playButton, 0, Qt::AlignHCenter);
    layout->addStretch(1);

    setView(root);
    // Sets the icon from the player's current state, so a stream left playing by an earlier screen
    // shows "pause" at once.
    updatePlayButtonImage();
}

void RadioViewController::viewWillAppear(bool animated)
{
    platform::ViewController::viewWillAppear(animated);
    // Attaching first means any signal the player emits while the stream is set below already
    // reaches this screen's slots.
    attachToPlayer();
    RadioPlayback &playback = RadioPlayback::shared();
    playback.follow(player);
    player->setArtworkLookupEnabled(true);
    player->setArtworkSize(artworkLookupSize);
    startOrRestoreStream();
    updatePlayButtonImage();
    playback.setupAudioSession();
}

void RadioViewController::attachToPlayer()
{
    QPointer<RadioViewController> &delegate = playerDelegate();
    // A screen that appears again keeps its existing connections; connecting again would call each
    // slot twice per signal.
    if (delegate == this)
        return;
    if (delegate) {
        for (const QMetaObject::Connection &connection :
             {delegate->m_stateConnection, delegate->m_playingConnection, delegate->m_metadataConnection,
              delegate->m_artworkConnection})
            QObject::disconnect(connection);
    }
    delegate = this;
    using Player = platform::RadioStreamPlayer;
    // Wrapped in a lambda because the signal carries a Player::State while updateLoadingIndicator
    // takes an int.
    m_stateConnection = connect(player, &Player::stateChanged, this,
                                [this](Player::State state) { updateLoadingIndicator(state); });
    m_playingConnection = connect(player, &Player::playingChanged, this, &RadioViewController::updatePlayButtonImage);
    m_metadataConnection = connect(player, &Player::metadataChanged, this, &RadioViewController::showMetadata);
    m_artworkConnection = connect(player, &Player::artworkChanged, this, &RadioViewController::showArtwork);
}

void RadioViewController::startOrRestoreStream()
{
    const std::optional<QUrl> wanted = wantedStream();
    // The stored state is restored only when the same address is set and playing. A paused or
    // different stream is set again below.
    if (player->streamURL() == wanted && player->isPlaying()) {
        // With nothing stored, the empty record blanks both labels and brings back the placeholder
        // artwork.
        const RadioNowPlaying kept = radioNowPlaying().value_or(RadioNowPlaying{});
        updateLoadingIndicator(platform::RadioStreamPlayer::LoadingFinished);
        showMetadata(kept.artist, kept.track);
        showArtwork(kept.artwork);
        return;
    }
    // When wantedStream() is nullopt, the player is given no address.
    player->setStreamURL(wanted);
}

std::optional<QUrl> RadioViewController::wantedStream() const
{
    const QUrl url(params.value_or(QStringList{}).value(0), QUrl::StrictMode);
    if (url.isValid() && (url.scheme() == "http"_L1 || url.scheme() == "https"_L1) && !url.host().isEmpty())
        return url;
    platform::log(u"Radio: the tab has no http or https stream address"_s);
    return std::nullopt;
}

void RadioViewController::playPauseClicked()
{
    if (player->isPlaying())
        player->pause();
    else
        player->play();
    // Sets the icon right away from isPlaying(), read after pause() or play().
    updatePlayButtonImage();
}

void RadioViewController::updateLoadingIndicator(int code)
{
    if (!loadingIndicator)
        return;
    // Any other code leaves the spinner as it is. A null indicator (view not loaded) makes this a
    // no-op.
    if (code == platform::RadioStreamPlayer::ReadyToPlay || code == platform::RadioStreamPlayer::LoadingFinished)
        loadingIndicator->stopAnimating();
    else if (code == platform::RadioStreamPlayer::Loading)
        loadingIndicator->startAnimating();
}

void RadioViewController::updatePlayButtonImage()
{
    if (playButtonImage)
        playButtonImage->setImage(packagedImage(player->isPlaying() ? u"pause"_s : u"play"_s));
}

void RadioViewController::showMetadata(const std::optional<QString> &artistName, const std::optional<QString> &track)
{
    // Keeps the stored artwork and replaces only artist and track, so text announcements never
    // wipe a picture.
    const std::optional<QUrl> artwork = radioNowPlaying() ? radioNowPlaying()->artwork : std::nullopt;
    radioNowPlaying() = RadioNowPlaying{artwork, artistName, track};
    if (artist) {
        // On screens 1136 native pixels high or less, the artist label is blanked, though the
        // artist stays stored for a later screen.
        const bool roomForArtist = platform::ScreenMetrics::nativePixelHeight() > smallScreenPixelHeight;
        artist->setText(roomForArtist ? artistName.value_or(QString()) : QString());
    }
    if (trackName)
        trackName->setText(track.value_or(QString()));
}

void RadioViewController::showArtwork(const std::optional<QUrl> &artwork)
{
    const RadioNowPlaying kept = radioNowPlaying().value_or(RadioNowPlaying{});
    // Keeps the stored artist and track. Storing happens even before the view exists, so a screen
    // shown later can restore it.
    radioNowPlaying() = RadioNowPlaying{artwork, kept.artist, kept.track};
    if (!realImageView)
        return;
    // A nullopt artwork restores the packaged placeholder rather than leaving the previous
    // station's picture.
    if (artwork)
        platform::ImageLoader::setImage(realImageView, *artwork);
    else
        realImageView->setImage(packagedImage(u"album_placeholder"_s));
}
