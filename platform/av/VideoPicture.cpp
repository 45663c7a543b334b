#include "platform/av/VideoPicture.h"

#include "platform/av/MediaPlayer.h"
#include "platform/av/VideoView.h"
#include "platform/foundation/Strings.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace platform {

VideoPicture::VideoPicture(QWidget *parent)
    : QWidget(parent)
    , m_layers(new QGridLayout(this))
    , m_video(new VideoView(this))
    , m_playButton(new QPushButton(u"\u25B6"_s, this))
    , m_failureLabel(new QLabel(Strings::localized(u"video_failed"_s), this))
{
    m_playButton->setFixedSize(72, 72);
    m_playButton->setAccessibleName(u"Play"_s);
    m_playButton->setStyleSheet(u"QPushButton { color: white; font-size: 30px; border-radius: 36px; "
                                "background: rgba(0, 0, 0, 0.55); }"_s);
    m_failureLabel->setStyleSheet(u"QLabel { color: white; font-size: 15px; padding: 24px 16px 0 16px; }"_s);
    m_failureLabel->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_failureLabel->setWordWrap(true);
    m_failureLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_failureLabel->hide();

    // The button in the middle row, the rows above and below it alike, and the failure line at the
    // top of the row below: the button stays centred and the line never covers it.
    m_layers->setContentsMargins(0, 0, 0, 0);
    m_layers->setSpacing(0);
    m_layers->setRowStretch(0, 1);
    m_layers->setRowStretch(2, 1);
    m_layers->addWidget(m_video, 0, 0, 3, 1);
    m_layers->addWidget(m_playButton, 1, 0, Qt::AlignCenter);
    m_layers->addWidget(m_failureLabel, 2, 0, Qt::AlignTop);
    connect(m_playButton, &QPushButton::clicked, this, &VideoPicture::playTapped);
}

void VideoPicture::setPlayer(MediaPlayer *player)
{
    if (m_player) {
        m_player->disconnect(this);
        m_player->setVideoSink(nullptr);
    }
    m_player = player;
    m_failureLabel->hide();
    showPlayButton();
    if (!player)
        return;
    player->setVideoSink(m_video->videoSink());
    connect(player, &MediaPlayer::rateChanged, this, &VideoPicture::showPlayButton);
    connect(player, &MediaPlayer::errorOccurred, this, &VideoPicture::showFailure);
    connect(player, &QObject::destroyed, m_playButton, &QWidget::hide);
    if (player->hasError())
        showFailure();
}

void VideoPicture::setCornerButton(QPushButton *button)
{
    m_layers->addWidget(button, 0, 0, 3, 1, Qt::AlignRight | Qt::AlignBottom);
}

void VideoPicture::play(const QUrl &source)
{
    if (!m_player)
        return;
    m_failureLabel->hide();
    if (m_player->source() != source || m_player->hasError())
        m_player->setSource(source);
    m_player->play();
}

void VideoPicture::showPlayButton()
{
    m_playButton->setVisible(m_player && m_player->rate() == 0);
}

void VideoPicture::showFailure()
{
    m_playButton->show();
    m_failureLabel->show();
}

} // namespace platform
