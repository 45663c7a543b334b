/*
 * Builds and runs the player screen. loadView lays out the widgets; viewDidLoad wires them and the
 * shared AudioPlayerState's signals, then either starts the chosen track or picks up the one
 * already playing. Playback lives in the shared state: the screen only calls play, pause, skip and
 * seek on it and reflects what it reports. One timer polls the player's position and duration to
 * feed the slider, the time labels and the spinner; it stops when the screen disappears and starts
 * again on reappearing only if it was running. Each track's artwork loads asynchronously under a
 * context object made for that request.
 */
#include "media/audio/PlayerViewController.h"

#include "app/bars/AppColors.h"
#include "app/bars/GradientStyle.h"
#include "listkit/text/DurationText.h"
#include "listkit/text/PlainTextLabel.h"
#include "media/audio/AudioPlayerState.h"
#include "platform/av/MediaPlayer.h"
#include "platform/foundation/Resources.h"
#include "platform/network/ImageLoader.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/SeekSlider.h"
#include "platform/ui/TintedIcon.h"

#include <QGraphicsDropShadowEffect>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QTimer>
#include <QVBoxLayout>
#include <utility>

using namespace Qt::StringLiterals;
using platform::MediaPlayer;

namespace {

// The timer's period: the slider, the time labels and the spinner are refreshed ten times a second
// while the screen follows a track.
constexpr int positionInterval = 100; // ms
// Side lengths in pixels: play and pause share one square of playPauseSide, and previous and next
// are each skipSide.
constexpr int playPauseSide = 72;
constexpr int skipSide = 52;
const QColor textColor(0x1c, 0x1c, 0x1e);
const QColor secondaryTextColor(0x5f, 0x63, 0x68);
const QColor errorTextColor(0xc5, 0x22, 0x1f);

// Shorthand for the app-wide player state that every method here reads and drives; the screen
// holds no playback of its own.
AudioPlayerState &state()
{
    return AudioPlayerState::shared();
}

// Builds a flat, borderless, transparent square button of side pixels showing the named resource
// image tinted to color at iconSide. It takes no keyboard focus, and name is what accessibility
// tools read out.
QPushButton *iconButton(const QString &image, const QColor &color, int side, int iconSide, const QString &name)
{
    auto *button = new QPushButton;
    button->setFixedSize(side, side);
    button->setIcon(platform::tintedIcon(platform::Resources::image(image), color, QSize(iconSide, iconSide)));
    button->setIconSize(QSize(iconSide, iconSide));
    button->setFlat(true);
    button->setFocusPolicy(Qt::NoFocus);
    button->setCursor(Qt::PointingHandCursor);
    button->setAccessibleName(name);
    button->setStyleSheet(u"QPushButton{border:none;background:transparent;}"_s);
    return button;
}

// A soft, light copy of the artwork for the screen's background: shrunk to a few pixels and
// drawn large again, which blurs it.
QImage blurred(const QImage &image)
{
    // A null image gives a null result instead of being scaled.
    if (image.isNull())
        return {};
    // Each step keeps the aspect ratio. A 600-pixel-wide picture drops to 12 pixels wide, losing
    // its detail, then is smoothly scaled back up to 240, which leaves only soft blurs of colour.
    return image.scaledToWidth(12, Qt::SmoothTransformation).scaledToWidth(240, Qt::SmoothTransformation);
}

} // namespace

// The timer's parent is the screen, so it is deleted with it; it is only configured here and is
// started by start().
PlayerViewController::PlayerViewController(QObject *parent)
    : platform::ViewController(parent)
    , m_timer(new QTimer(this))
{
    m_timer->setInterval(positionInterval);
    connect(m_timer, &QTimer::timeout, this, &PlayerViewController::updateTime);
}

// The blurred background image and the container are children of root but sit in no layout, so
// viewDidLayoutSubviews sizes both to the whole view. The column of artwork, texts, slider, times
// and controls lives inside the container.
void PlayerViewController::loadView()
{
    auto *root = new QWidget;
    root->setAutoFillBackground(true);
    root->setBackgroundRole(QPalette::Base);
    // Created before the container so that the container, a later sibling, stacks above it.
    m_blurBgImage = new platform::ImageView(root);

    m_containerView = new QWidget(root);
    m_containerView->setObjectName(u"containerView"_s);
    m_containerView->setAttribute(Qt::WA_StyledBackground);
    // An alpha of 190 out of 255 lets the blurred artwork show faintly through the white.
    m_containerView->setStyleSheet(u"#containerView{background:rgba(255,255,255,190);}"_s);

    m_imageview = new platform::ImageView;
    auto *shadow = new QGraphicsDropShadowEffect(m_imageview);
    shadow->setColor(QColor(0, 0, 0, 70));
    shadow->setOffset(0, 8);
    shadow->setBlurRadius(28);
    m_imageview->setGraphicsEffect(shadow);
    m_activityIndicator = new platform::ActivityIndicatorView;
    m_activityIndicator->setColor(Qt::white);
    // The image and the spinner share one grid cell, so the spinner is centred over the artwork.
    auto *artwork = new QGridLayout;
    artwork->addWidget(m_imageview, 0, 0, Qt::AlignCenter);
    artwork->addWidget(m_activityIndicator, 0, 0, Qt::AlignCenter);

    m_titleLabel = plainTextLabel(21, QFont::Bold, textColor);
    m_subtitleLabel = plainTextLabel(15, QFont::Normal, secondaryTextColor);
    m_errorLabel = plainTextLabel(14, QFont::Medium, errorTextColor);
    m_errorLabel->hide();
    for (QLabel *label : {m_titleLabel, m_subtitleLabel, m_errorLabel})
        label->setAlignment(Qt::AlignHCenter);

    m_progressSlider = new platform::SeekSlider;
    // The range stays 0..0 until the player reports a duration; updateTime then sets the maximum.
    m_progressSlider->setRange(0, 0);
    m_progressSlider->setFocusPolicy(Qt::NoFocus);
    // The filled part of the groove takes the theme tint. The negative margin lets the 16-pixel
    // handle overhang the 4-pixel groove.
    m_progressSlider->setStyleSheet(
        u"QSlider::groove:horizontal{height:4px;border-radius:2px;background:rgba(0,0,0,40);}"
        "QSlider::sub-page:horizontal{height:4px;border-radius:2px;background:%1;}"
        "QSlider::handle:horizontal{width:16px;height:16px;margin:-6px 0;border-radius:8px;background:white;"
        "border:1px solid rgba(0,0,0,50);}"_s.arg(AppColors::themeTintColor().name()));
    m_timeView = plainTextLabel(12, QFont::Medium, secondaryTextColor);
    m_durationView = plainTextLabel(12, QFont::Medium, secondaryTextColor);
    m_durationView->setAlignment(Qt::AlignRight);
    auto *times = new QHBoxLayout;
    times->addWidget(m_timeView);
    times->addWidget(m_durationView);

    auto *content = new QVBoxLayout(m_containerView);
    content->setContentsMargins(32, 16, 32, 36);
    content->setSpacing(0);
    // The stretches split spare height 2 to 3 above and below, so the block sits slightly above
    // centre.
    content->addStretch(2);
    content->addLayout(artwork);
    content->addSpacing(32);
    content->addWidget(m_titleLabel);
    content->addSpacing(6);
    content->addWidget(m_subtitleLabel);
    content->addSpacing(10);
    content->addWidget(m_errorLabel);
    content->addSpacing(18);
    content->addWidget(m_progressSlider);
    content->addSpacing(4);
    content->addLayout(times);
    content->addSpacing(20);
    content->addWidget(makeControls(), 0, Qt::AlignHCenter);
    content->addStretch(3);
    setView(root);
}

// Play and pause sit in the same grid cell of one square widget, and showPlayState shows only one
// of them at a time, so they swap in place. Each button's click goes to its handler.
QWidget *PlayerViewController::makeControls()
{
    auto *controls = new QWidget;
    m_previousButton = iconButton(u"previous_track"_s, textColor, skipSide, 28, u"Previous"_s);
    m_nextButton = iconButton(u"next_track"_s, textColor, skipSide, 28, u"Next"_s);
    m_playPauseButtonView = new QWidget;
    m_playPauseButtonView->setFixedSize(playPauseSide, playPauseSide);
    m_playButton = iconButton(u"play"_s, Qt::white, playPauseSide, 30, u"Play"_s);
    m_pauseButton = iconButton(u"pause"_s, Qt::white, playPauseSide, 30, u"Pause"_s);
    auto *stack = new QGridLayout(m_playPauseButtonView);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->addWidget(m_playButton, 0, 0);
    stack->addWidget(m_pauseButton, 0, 0);

    auto *row = new QHBoxLayout(controls);
    row->setContentsMargins(0, 0, 0, 8); // room for the round button's shadow
    row->setSpacing(36);
    row->addWidget(m_previousButton);
    row->addWidget(m_playPauseButtonView);
    row->addWidget(m_nextButton);

    connect(m_playButton, &QPushButton::clicked, this, &PlayerViewController::playButtonTapped);
    connect(m_pauseButton, &QPushButton::clicked, this, &PlayerViewController::pauseButtonTapped);
    connect(m_nextButton, &QPushButton::clicked, this, &PlayerViewController::nextTapped);
    connect(m_previousButton, &QPushButton::clicked, this, &PlayerViewController::previousTapped);
    return controls;
}

void PlayerViewController::viewDidLoad()
{
    platform::ViewController::viewDidLoad();
    navigationItem()->setLargeTitleDisplayMode(platform::NavigationItem::LargeTitleDisplayMode::Never);
    // The gradient goes on the shared square rather than on either button, so it stays when play
    // and pause swap.
    applyGradientStyle(m_playPauseButtonView);
    // Only the user's own moves seek; the timer's updates of the value do not.
    connect(m_progressSlider, &QSlider::actionTriggered, this, &PlayerViewController::userSeek);
    // This placeholder stays until a track's high-resolution artwork downloads.
    m_imageview->setImage(platform::Resources::image(u"album_placeholder"_s).pixmap(300, 300).toImage());
    m_progressSlider->setValue(0);
    showPlayState();

    AudioPlayerState &player = state();
    player.setupAudioSession();
    // These are connected before the track is started, so the trackStarted of this very start is
    // not missed.
    connect(&player, &AudioPlayerState::trackStarted, this, &PlayerViewController::trackDidStart);
    connect(&player, &AudioPlayerState::trackListEnded, m_timer, &QTimer::stop);
    connect(&player, &AudioPlayerState::playbackFailed, this, &PlayerViewController::showPlaybackError);
    connect(&player, &AudioPlayerState::waitingChanged, this, &PlayerViewController::showPlayState);
    connect(&player, &AudioPlayerState::playingChanged, this, &PlayerViewController::showPlayState);
    // When the list opened the screen on a new index, the state starts that track, and the screen
    // fills in through trackDidStart.
    if (indexChanged) {
        startTrack(player.currentTrackIndex());
    } else {
        // The track plays on as it was: the screen shows it and follows its position.
        showTrack(player.currentTrackIndex());
        showPlaybackError();
        start();
    }
}

void PlayerViewController::viewDidLayoutSubviews()
{
    platform::ViewController::viewDidLayoutSubviews();
    const QRect bounds = view()->rect();
    m_blurBgImage->setGeometry(bounds);
    m_containerView->setGeometry(bounds);
    // A round artwork as wide as fits, leaving room for the texts and controls below it.
    const int side = qMax(80, qMin(bounds.width() - 2 * 56, bounds.height() * 2 / 5));
    // The size and radius are set only when the side changes. A radius of half the side makes the
    // image a circle.
    if (m_imageview->width() != side || m_imageview->height() != side) {
        m_imageview->setFixedSize(side, side);
        m_imageview->setCornerRadius(side / 2.0);
    }
}

void PlayerViewController::viewWillAppear(bool animated)
{
    platform::ViewController::viewWillAppear(animated);
    // std::exchange reads and clears the flag in one step, so following resumes once, and only if
    // the timer was running when the screen left.
    if (std::exchange(m_followOnAppear, false))
        start();
}

void PlayerViewController::viewDidDisappear(bool animated)
{
    platform::ViewController::viewDidDisappear(animated);
    // A screen out of sight follows nothing; the player plays on.
    m_followOnAppear = m_timer->isActive();
    m_timer->stop();
}

void PlayerViewController::startTrack(std::optional<int> index)
{
    // With no index nothing is started, and the screen keeps what it shows.
    if (index)
        state().startTrack(*index);
}

void PlayerViewController::trackDidStart(int index)
{
    start();
    // The last track's length is not this one's.
    m_progressSlider->setMaximum(0);
    showTrack(index);
    showPlaybackError();
}

void PlayerViewController::showPlaybackError()
{
    // With an error, its text is shown; without one, the label is emptied and hidden. The buttons
    // are refreshed afterwards because a failed track offers play.
    const std::optional<QString> &error = state().playbackError();
    m_errorLabel->setText(error.value_or(QString()));
    m_errorLabel->setVisible(error.has_value());
    showPlayState();
}

void PlayerViewController::showTrack(std::optional<int> index)
{
    const std::shared_ptr<SoundCloudSong> track = state().track(index);
    // With no track at that index, the screen keeps showing whatever it had.
    if (!track)
        return;
    m_progressSlider->setValue(0);
    // Without a high-resolution address, the previous artwork stays in place.
    if (track->artWorkURLHigh)
        showArtwork(*track->artWorkURLHigh);
    m_titleLabel->setText(track->title);
    m_subtitleLabel->setText(track->userName);
    showPlayState();
}

void PlayerViewController::showArtwork(const QString &address)
{
    // StrictMode rejects malformed addresses; an invalid or empty one leaves the current artwork.
    const QUrl url(address, QUrl::StrictMode);
    if (!url.isValid() || url.isEmpty())
        return;
    // A newer track's artwork replaces the request, which drops a late answer for this one.
    delete m_artworkRequest.data();
    // The context's parent is the screen, so closing the screen also removes it.
    m_artworkRequest = new QObject(this);
    platform::ImageLoader::load(url, m_artworkRequest, [this](const QImage &image) {
        // A null image, as from a failed download, keeps the current artwork.
        if (!image.isNull())
            setArtwork(image);
    });
}

void PlayerViewController::setArtwork(const QImage &image)
{
    // The new artwork and its blurred copy replace the foreground and background together.
    m_imageview->setImage(image, 0.2);
    m_blurBgImage->setImage(blurred(image), 0.2);
}

void PlayerViewController::showPlayState()
{
    // A failed or paused track offers play, and nothing is on its way. A playing one turns the
    // spinner until some of it has played, and again while its stream keeps it waiting.
    const bool playing = state().isPlaying();
    m_playButton->setVisible(!playing);
    m_pauseButton->setVisible(playing);
    // A track that has just started has value 0 and so shows the spinner; once updateTime moves
    // the value, the spinner stops unless the state reports waiting.
    if (playing && (m_progressSlider->value() == 0 || state().isWaiting()))
        m_activityIndicator->startAnimating();
    else
        m_activityIndicator->stopAnimating();
}

void PlayerViewController::playButtonTapped()
{
    // The timer resumes following the position, and the error label takes whatever the state now
    // reports.
    state().play();
    start();
    showPlaybackError();
}

void PlayerViewController::pauseButtonTapped()
{
    state().pause();
    // With the timer stopped, the slider and labels stay at the last polled position.
    m_timer->stop();
}

void PlayerViewController::userSeek()
{
    // The slider's position is where the user takes it; its value follows only once settled.
    if (MediaPlayer *player = state().audioPlayer())
        player->seek(m_progressSlider->sliderPosition());
}

void PlayerViewController::start()
{
    m_timer->start();
}

void PlayerViewController::updateTime()
{
    MediaPlayer *player = state().audioPlayer();
    // A duration of zero or less means the length is not known yet, so the slider is left as it
    // is.
    if (player && player->duration() > 0) {
        // Durations beyond the int range are capped at INT_MAX, and the position is capped at the
        // maximum, so the value always stays within range.
        m_progressSlider->setMaximum(int(qMin<qint64>(player->duration(), std::numeric_limits<int>::max())));
        // While the user holds the handle, the polled position does not pull it back.
        if (!m_progressSlider->isSliderDown())
            m_progressSlider->setValue(int(qMin<qint64>(player->position(), m_progressSlider->maximum())));
    }
    // Both labels are derived from the slider, so before any duration is known they show its last
    // values, which are 0 right after loading.
    m_timeView->setText(durationText(m_progressSlider->value()));
    updateDurationText();
    showPlayState();
}

void PlayerViewController::updateDurationText()
{
    // The maximum is 0 until the player reports a duration.
    m_durationView->setText(durationText(m_progressSlider->maximum()));
}

void PlayerViewController::nextTapped()
{
    // The screen changes nothing itself here; it follows only the state's signals about the new
    // track.
    state().skip(1);
}

void PlayerViewController::previousTapped()
{
    state().skip(-1);
}
