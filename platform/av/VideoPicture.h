#pragma once

#include <QPointer>
#include <QUrl>
#include <QWidget>

class QGridLayout;
class QLabel;
class QPushButton;

namespace platform {

class ActivityIndicatorView;
class MediaPlayer;
class VideoView;

// A video's picture as its player shows it: the frames; a spinner while the player opens its video
// (until some of it has played) and while there is no player yet; else a play button over the
// frames while the player does not play; and, when the video cannot be played, a line under that
// button saying so, the button then trying again (without a player, the line alone). The owner
// says what playing means, as the address to play may be set only then.
class VideoPicture : public QWidget
{
    Q_OBJECT

public:
    explicit VideoPicture(QWidget *parent = nullptr);

    VideoView *videoView() const { return m_video; }
    QPushButton *playButton() const { return m_playButton; }
    ActivityIndicatorView *activityIndicator() const { return m_spinner; }
    QLabel *failureLabel() const { return m_failureLabel; }

    // Shows player's frames and follows its opening, its playing and its failure; a player that
    // holds an address and has played none of it opens.
    void setPlayer(MediaPlayer *player);
    // Puts a button in the picture's bottom right corner.
    void setCornerButton(QPushButton *button);

    // Plays source, opening it anew when the player holds another address or failed on this one;
    // the failure shown goes.
    void play(const QUrl &source);
    // Nothing plays: the failure line shows, and the play button while there is a player to try
    // again with.
    void showFailure();

Q_SIGNALS:
    void playTapped();

private:
    void positionMoved(qint64 positionMs);
    void showState();

    QPointer<MediaPlayer> m_player;
    // The player opens its address and has played none of it yet.
    bool m_opening = false;
    bool m_failed = false;
    QGridLayout *m_layers;
    VideoView *m_video;
    QPushButton *m_playButton;
    ActivityIndicatorView *m_spinner;
    QLabel *m_failureLabel;
};

} // namespace platform
