/*
 * Stacks the video, a centred play button or spinner, and a failure line, and chooses what shows
 * from three facts: whether there is a player, whether it is still opening, and whether it failed.
 * setPlayer and play set these facts. The player's rate, position, error and destruction signals
 * update them. showState alone turns them into visibility, so each path ends by calling it.
 */
#include "platform/av/VideoPicture.h"

#include "platform/av/MediaPlayer.h"
#include "platform/av/VideoView.h"
#include "platform/foundation/Strings.h"
#include "platform/ui/ActivityIndicatorView.h"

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
    , m_spinner(new ActivityIndicatorView(this))
    , m_failureLabel(new QLabel(Strings::localized(u"video_failed"_s), this))
{
    m_playButton->setFixedSize(72, 72);
    m_playButton->setAccessibleName(u"Play"_s);
    m_playButton->setStyleSheet(u"QPushButton { color: white; font-size: 30px; border-radius: 36px; "
                                "background: rgba(0, 0, 0, 0.55); }"_s);
    m_spinner->setFixedSize(40, 40);
    m_spinner->setColor(Qt::white);
    m_failureLabel->setStyleSheet(u"QLabel { color: white; font-size: 15px; padding: 24px 16px 0 16px; }"_s);
    m_failureLabel->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_failureLabel->setWordWrap(true);
    m_failureLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_failureLabel->hide();

    // The button (or the spinner) in the middle row, the rows above and below it alike, and the
    // failure line at the top of the row below: the button stays centred and the line never covers
    // it.
    m_layers->setContentsMargins(0, 0, 0, 0);
    m_layers->setSpacing(0);
    m_layers->setRowStretch(0, 1);
    m_layers->setRowStretch(2, 1);
    // The video spans all three rows, so the overlays sit on top of it. The button and the spinner
    // share the middle cell, and the button shows only while the spinner is not waiting.
    m_layers->addWidget(m_video, 0, 0, 3, 1);
    m_layers->addWidget(m_playButton, 1, 0, Qt::AlignCenter);
    m_layers->addWidget(m_spinner, 1, 0, Qt::AlignCenter);
    m_layers->addWidget(m_failureLabel, 2, 0, Qt::AlignTop);
    connect(m_playButton, &QPushButton::clicked, this, &VideoPicture::playTapped);
    showState();
}

void VideoPicture::setPlayer(MediaPlayer *player)
{
    // The old player stops notifying this widget and stops drawing into its sink.
    if (m_player) {
        m_player->disconnect(this);
        m_player->setVideoSink(nullptr);
    }
    m_player = player;
    // A player handed over with an address but at position 0 counts as opening, so the spinner
    // shows until positionMoved sees progress. A player already partway through is not opening.
    m_opening = player && !player->source().isEmpty() && player->position() == 0;
    m_failed = player && player->hasError();
    if (player) {
        player->setVideoSink(m_video->videoSink());
        connect(player, &MediaPlayer::rateChanged, this, &VideoPicture::showState);
        connect(player, &MediaPlayer::positionChanged, this, &VideoPicture::positionMoved);
        connect(player, &MediaPlayer::errorOccurred, this, &VideoPicture::showFailure);
        connect(player, &QObject::destroyed, this, &VideoPicture::showState);
    }
    showState();
}

void VideoPicture::setCornerButton(QPushButton *button)
{
    // Spans the three rows like the video, so its corner is the picture's corner.
    m_layers->addWidget(button, 0, 0, 3, 1, Qt::AlignRight | Qt::AlignBottom);
}

void VideoPicture::play(const QUrl &source)
{
    if (!m_player)
        return;
    m_failed = false;
    // The same address with no error simply resumes. A new address, or an earlier error, reloads
    // the source and counts as opening again.
    if (m_player->source() != source || m_player->hasError()) {
        // Before the address is set: a player that refuses it says so at once.
        m_opening = true;
        m_player->setSource(source);
    }
    m_player->play();
    showState();
}

void VideoPicture::showFailure()
{
    m_failed = true;
    m_opening = false;
    showState();
}

void VideoPicture::positionMoved(qint64 positionMs)
{
    // Some of the video has played: it has opened.
    if (m_opening && positionMs > 0) {
        m_opening = false;
        showState();
    }
}

void VideoPicture::showState()
{
    // Example: with no player and no failure, the spinner runs and no button shows. A failure
    // stops the spinner and, with a player, shows the button to try again. A loaded player with
    // rate 0 shows the button.
    const bool waiting = !m_failed && (!m_player || m_opening);
    if (waiting)
        m_spinner->startAnimating();
    else
        m_spinner->stopAnimating();
    m_playButton->setVisible(m_player && !waiting && (m_failed || m_player->rate() == 0));
    m_failureLabel->setVisible(m_failed);
}

} // namespace platform
