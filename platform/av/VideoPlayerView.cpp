/*
 * Shows a video through a stage widget that holds the picture above the playback controls, both
 * driven by one MediaPlayer. Full screen moves the stage out of the view onto the top-level window
 * and keeps it sized to the window by filtering the window's resizes. Leaving full screen moves
 * the stage back into the view's layout. The player's rate, end and error signals become the
 * view's started, paused, ended and failed signals, and the stream is opened only when play()
 * runs.
 */
#include "platform/av/VideoPlayerView.h"

#include "platform/av/MediaPlayer.h"
#include "platform/av/PlaybackControls.h"
#include "platform/av/VideoPicture.h"
#include "platform/services/VideoPlayerDefaults.h"
#include "platform/ui/OverlayKeys.h"
#include "platform/ui/Window.h"

#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace platform {

namespace {
// The controls mode under which controls show only in full screen; showControls compares the
// defaults' mode against it.
constexpr int controlsInFullScreen = 2;
}

VideoPlayerView::VideoPlayerView(QWidget *parent)
    : QWidget(parent)
    , m_stage(new QWidget(this))
    , m_picture(new VideoPicture(m_stage))
    , m_controls(new PlaybackControls(m_stage))
    , m_fullScreenButton(new QPushButton(u"\u2922"_s))
    , m_player(MediaPlayer::create(this))
{
    m_stage->setObjectName(u"videoStage"_s);
    m_stage->setStyleSheet(u"#videoStage { background: black; }"_s);
    // A plain QWidget paints its style-sheet background only with this attribute set, so without
    // it the stage would not be black.
    m_stage->setAttribute(Qt::WA_StyledBackground);
    // In full screen the stage lies over the window like any full-screen screen, and its way out
    // is the same keys'.
    auto *backKeys =
        new OverlayKeys(m_stage, [this](const QKeyEvent *event) { return m_fullScreen && Window::isBackKey(event); });
    connect(backKeys, &OverlayKeys::pressed, this, [this] { setFullScreen(false); });

    m_fullScreenButton->setStyleSheet(u"QPushButton { color: white; font-size: 20px; border: none; }"_s);
    m_picture->setCornerButton(m_fullScreenButton);
    auto *stageLayout = new QVBoxLayout(m_stage);
    stageLayout->setContentsMargins(0, 0, 0, 0);
    stageLayout->setSpacing(0);
    stageLayout->addWidget(m_picture, 1);
    stageLayout->addWidget(m_controls);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_stage);

    m_picture->setPlayer(m_player);
    m_controls->setPlayer(m_player);
    connect(m_picture, &VideoPicture::playTapped, this, &VideoPlayerView::play);
    connect(m_fullScreenButton, &QPushButton::clicked, this, [this] { setFullScreen(!m_fullScreen); });
    // A rate above 0 means playback runs. A rate of 0 is a pause unless the player has an error;
    // then only failed, from errorOccurred, is emitted.
    connect(m_player, &MediaPlayer::rateChanged, this, [this](float rate) {
        if (rate > 0)
            Q_EMIT started();
        else if (!m_player->hasError())
            Q_EMIT paused();
    });
    connect(m_player, &MediaPlayer::playedToEnd, this, &VideoPlayerView::ended);
    connect(m_player, &MediaPlayer::errorOccurred, this, &VideoPlayerView::failed);
    // Sets the first visibility of the controls from the defaults; setFullScreen is the only other
    // caller.
    showControls();
}

VideoPlayerView::~VideoPlayerView()
{
    // The stage may lie over the window in full screen: it goes with the view all the same.
    if (m_fullScreen)
        delete m_stage;
}

void VideoPlayerView::setResource(const VideoPlayerResource &resource, int variantIndex)
{
    m_resource = resource;
    // Any index but 0 leaves m_hasVariant false, so neither play() nor autoplay opens anything for
    // this resource.
    m_hasVariant = variantIndex == 0;
    if (VideoPlayerDefaults::autoPlay())
        play();
}

VideoView *VideoPlayerView::videoView() const
{
    return m_picture->videoView();
}

QPushButton *VideoPlayerView::playButton() const
{
    return m_picture->playButton();
}

ActivityIndicatorView *VideoPlayerView::activityIndicator() const
{
    return m_picture->activityIndicator();
}

QLabel *VideoPlayerView::failureLabel() const
{
    return m_picture->failureLabel();
}

void VideoPlayerView::play()
{
    // The stream is opened only now: a live stream costs nothing until the user asks for it.
    if (m_hasVariant)
        m_picture->play(m_resource.url);
}

void VideoPlayerView::setFullScreen(bool fullScreen)
{
    if (fullScreen == m_fullScreen)
        return;
    m_fullScreen = fullScreen;
    if (fullScreen) {
        QWidget *window = this->window();
        // setParent hides the stage, hence the show below; raise then puts it above the window's
        // other children.
        m_stage->setParent(window);
        m_stage->setGeometry(window->rect());
        window->installEventFilter(this);
        m_stage->show();
        m_stage->raise();
        m_stage->setFocus();
    } else {
        // The filter comes off the window before the stage leaves it, while parentWidget still
        // names that window.
        m_stage->parentWidget()->removeEventFilter(this);
        m_stage->setParent(this);
        layout()->addWidget(m_stage);
        m_stage->show();
    }
    showControls();
    Q_EMIT fullScreenChanged(fullScreen);
}

bool VideoPlayerView::eventFilter(QObject *watched, QEvent *event)
{
    // In full screen the stage covers the window whatever size it takes.
    if (m_fullScreen && watched == m_stage->parentWidget() && event->type() == QEvent::Resize)
        m_stage->setGeometry(m_stage->parentWidget()->rect());
    return QWidget::eventFilter(watched, event);
}

void VideoPlayerView::showControls()
{
    m_controls->setVisible(m_fullScreen || VideoPlayerDefaults::controlsMode() != controlsInFullScreen);
}

} // namespace platform
