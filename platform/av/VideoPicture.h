#pragma once

#include <QPointer>
#include <QUrl>
#include <QWidget>

class QGridLayout;
class QLabel;
class QPushButton;

namespace platform {

class MediaPlayer;
class VideoView;

// A video's picture as its player shows it: the frames, a play button over them while the player
// does not play, and, when the video cannot be played, a line under that button saying so; the
// button then tries again. The owner says what playing means, as the address to play may be set
// only then.
class VideoPicture : public QWidget
{
    Q_OBJECT

public:
    explicit VideoPicture(QWidget *parent = nullptr);

    VideoView *videoView() const { return m_video; }
    QPushButton *playButton() const { return m_playButton; }
    QLabel *failureLabel() const { return m_failureLabel; }

    // Shows player's frames and follows its playing and its failure; none shows neither.
    void setPlayer(MediaPlayer *player);
    // Puts a button in the picture's bottom right corner.
    void setCornerButton(QPushButton *button);

    // Plays source, opening it anew when the player holds another address or failed on this one;
    // the failure shown goes.
    void play(const QUrl &source);

Q_SIGNALS:
    void playTapped();

private:
    void showPlayButton();
    void showFailure();

    QPointer<MediaPlayer> m_player;
    QGridLayout *m_layers;
    VideoView *m_video;
    QPushButton *m_playButton;
    QLabel *m_failureLabel;
};

} // namespace platform
