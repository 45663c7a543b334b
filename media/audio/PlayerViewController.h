#pragma once

#include "platform/ui/ViewController.h"

#include <QImage>
#include <QPointer>
#include <optional>

class QLabel;
class QPushButton;
class QSlider;
class QTimer;

namespace platform {
class ActivityIndicatorView;
class ImageView;
} // namespace platform

// The audio player screen: round artwork over a blurred copy of it, title, artist, a position
// slider with the elapsed and total time, play or pause, next and previous. Playback belongs to
// AudioPlayerState: the screen starts tracks there and shows what it plays, following the position
// with one 0.1 s timer while it is open.
class PlayerViewController : public platform::ViewController
{
    Q_OBJECT

public:
    explicit PlayerViewController(QObject *parent = nullptr);

    // Set by the list that opens the screen: start the track at the current index instead of
    // showing the one that plays.
    bool indexChanged = false;

    platform::ImageView *blurBgImage() const { return m_blurBgImage; }
    QLabel *subtitleLabel() const { return m_subtitleLabel; }
    QLabel *titleLabel() const { return m_titleLabel; }
    // Says why the track does not play; hidden while it plays or may still start.
    QLabel *errorLabel() const { return m_errorLabel; }
    QWidget *containerView() const { return m_containerView; }
    platform::ActivityIndicatorView *activityIndicator() const { return m_activityIndicator; }
    QSlider *progressSlider() const { return m_progressSlider; }
    QLabel *durationView() const { return m_durationView; }
    QLabel *timeView() const { return m_timeView; }
    platform::ImageView *imageview() const { return m_imageview; }
    QPushButton *playButton() const { return m_playButton; }
    QPushButton *pauseButton() const { return m_pauseButton; }
    QWidget *playPauseButtonView() const { return m_playPauseButtonView; }
    QPushButton *nextButton() const { return m_nextButton; }
    QPushButton *previousButton() const { return m_previousButton; }
    const QTimer *timer() const { return m_timer; }

    void showTrack(std::optional<int> index);
    void startTrack(std::optional<int> index);
    void showPlayState();
    void playButtonTapped();
    void pauseButtonTapped();
    void userSeek();
    void updateTime();
    void updateDurationText();
    // Follows the position every 0.1 s; a timer already running starts over.
    void start();
    void nextTapped();
    void previousTapped();

protected:
    void loadView() override;
    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;
    void viewWillAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;

private:
    QWidget *makeControls();
    void trackDidStart(int index);
    void showPlaybackError();
    void showArtwork(const QString &address);
    void setArtwork(const QImage &image);

    platform::ImageView *m_blurBgImage = nullptr;
    QLabel *m_subtitleLabel = nullptr;
    QLabel *m_titleLabel = nullptr;
    QLabel *m_errorLabel = nullptr;
    QWidget *m_containerView = nullptr;
    platform::ActivityIndicatorView *m_activityIndicator = nullptr;
    QSlider *m_progressSlider = nullptr;
    QLabel *m_durationView = nullptr;
    QLabel *m_timeView = nullptr;
    platform::ImageView *m_imageview = nullptr;
    QPushButton *m_playButton = nullptr;
    QPushButton *m_pauseButton = nullptr;
    QWidget *m_playPauseButtonView = nullptr;
    QPushButton *m_nextButton = nullptr;
    QPushButton *m_previousButton = nullptr;
    QTimer *m_timer;
    bool m_followOnAppear = false;
    QPointer<QObject> m_artworkRequest;
};
