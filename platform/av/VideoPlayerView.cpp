#include "platform/av/VideoPlayerView.h"

#include "platform/av/MediaPlayer.h"
#include "platform/av/PlaybackControls.h"
#include "platform/av/VideoView.h"
#include "platform/foundation/Strings.h"
#include "platform/services/VideoPlayerDefaults.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace platform {

namespace {
constexpr int controlsInFullScreen = 2;
}

VideoPlayerView::VideoPlayerView(QWidget *parent)
    : QWidget(parent)
    , m_stage(new QWidget(this))
    , m_video(new VideoView(m_stage))
    , m_controls(new PlaybackControls(m_stage))
    , m_playButton(new QPushButton(u"\u25B6"_s, m_stage))
    , m_fullScreenButton(new QPushButton(u"\u2922"_s, m_stage))
    , m_failureLabel(new QLabel(Strings::localized(u"video_failed"_s), m_stage))
    , m_player(MediaPlayer::create(this))
{
    m_stage->setObjectName(u"videoStage"_s);
    m_stage->setStyleSheet(u"#videoStage { background: black; }"_s);
    m_stage->setAttribute(Qt::WA_StyledBackground);
    m_stage->installEventFilter(this);
    m_stage->setFocusPolicy(Qt::StrongFocus);

    m_playButton->setFixedSize(72, 72);
    m_playButton->setStyleSheet(u"QPushButton { color: white; font-size: 30px; border-radius: 36px; "
                                "background: rgba(0, 0, 0, 0.55); }"_s);
    m_fullScreenButton->setStyleSheet(u"QPushButton { color: white; font-size: 20px; border: none; }"_s);
    m_failureLabel->setStyleSheet(u"QLabel { color: white; font-size: 15px; }"_s);
    m_failureLabel->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_failureLabel->setWordWrap(true);
    m_failureLabel->setContentsMargins(16, 0, 16, 0);
    m_failureLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_failureLabel->hide();

    auto *picture = new QGridLayout;
    picture->addWidget(m_video, 0, 0);
    picture->addWidget(m_playButton, 0, 0, Qt::AlignCenter);
    picture->addWidget(m_fullScreenButton, 0, 0, Qt::AlignRight | Qt::AlignBottom);
    // Below the centred play button, so the button stays the one thing to tap.
    picture->addWidget(m_failureLabel, 0, 0, Qt::AlignVCenter);
    auto *stageLayout = new QVBoxLayout(m_stage);
    stageLayout->setContentsMargins(0, 0, 0, 0);
    stageLayout->setSpacing(0);
    stageLayout->addLayout(picture, 1);
    stageLayout->addWidget(m_controls);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_stage);

    m_player->setVideoSink(m_video->videoSink());
    m_controls->setPlayer(m_player);
    connect(m_playButton, &QPushButton::clicked, this, &VideoPlayerView::play);
    connect(m_fullScreenButton, &QPushButton::clicked, this, [this] { setFullScreen(!m_fullScreen); });
    connect(m_player, &MediaPlayer::rateChanged, this, [this](float rate) {
        m_playButton->setVisible(rate == 0);
        if (rate > 0)
            Q_EMIT started();
        else if (!m_player->hasError())
            Q_EMIT paused();
    });
    connect(m_player, &MediaPlayer::playedToEnd, this, &VideoPlayerView::ended);
    connect(m_player, &MediaPlayer::errorOccurred, this, [this](const QString &message) {
        showFailure();
        Q_EMIT failed(message);
    });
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
    m_hasVariant = variantIndex == 0;
    if (VideoPlayerDefaults::autoPlay())
        play();
}

void VideoPlayerView::play()
{
    if (!m_hasVariant)
        return;
    // The stream is opened only now: a live stream costs nothing until the user asks for it.
    m_failureLabel->hide();
    // After a failure the source is set again, so the player opens the address anew.
    if (m_player->source() != m_resource.url || m_player->hasError())
        m_player->setSource(m_resource.url);
    m_player->play();
}

void VideoPlayerView::showFailure()
{
    m_playButton->show();
    m_failureLabel->setContentsMargins(16, m_playButton->height() + 24, 16, 0);
    m_failureLabel->show();
}

void VideoPlayerView::setFullScreen(bool fullScreen)
{
    if (fullScreen == m_fullScreen)
        return;
    m_fullScreen = fullScreen;
    if (fullScreen) {
        QWidget *window = this->window();
        m_stage->setParent(window);
        m_stage->setGeometry(window->rect());
        m_stage->show();
        m_stage->raise();
        m_stage->setFocus();
    } else {
        m_stage->setParent(this);
        layout()->addWidget(m_stage);
        m_stage->show();
    }
    showControls();
    Q_EMIT fullScreenChanged(fullScreen);
}

void VideoPlayerView::showControls()
{
    m_controls->setVisible(m_fullScreen || VideoPlayerDefaults::controlsMode() != controlsInFullScreen);
}

bool VideoPlayerView::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_stage && m_fullScreen && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
        setFullScreen(false);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace platform
