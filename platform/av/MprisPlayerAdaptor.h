#pragma once

#include <QDBusAbstractAdaptor>
#include <QDBusObjectPath>
#include <QVariantMap>

namespace platform {

class MprisPublisher;

// The MPRIS2 player interface: status, metadata and the play and pause commands. The app offers
// no seeking, no rate or volume control and no next or previous track.
class MprisPlayerAdaptor : public QDBusAbstractAdaptor
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.mpris.MediaPlayer2.Player")
    Q_PROPERTY(QString PlaybackStatus READ playbackStatus)
    Q_PROPERTY(QVariantMap Metadata READ metadata)
    Q_PROPERTY(bool CanPlay READ canPlay)
    Q_PROPERTY(bool CanPause READ canPause)
    Q_PROPERTY(bool CanControl READ yes)
    Q_PROPERTY(bool CanGoNext READ no)
    Q_PROPERTY(bool CanGoPrevious READ no)
    Q_PROPERTY(bool CanSeek READ no)
    Q_PROPERTY(double Rate READ one)
    Q_PROPERTY(double MinimumRate READ one)
    Q_PROPERTY(double MaximumRate READ one)
    Q_PROPERTY(double Volume READ one)
    Q_PROPERTY(qlonglong Position READ position)

public:
    explicit MprisPlayerAdaptor(MprisPublisher *publisher);

    QString playbackStatus() const;
    QVariantMap metadata() const;
    bool canPlay() const;
    bool canPause() const;
    bool yes() const { return true; }
    bool no() const { return false; }
    double one() const { return 1.0; }
    qlonglong position() const { return 0; }

public Q_SLOTS:
    void Play();
    void Pause();
    void PlayPause();
    // The app has no stop; stopping pauses.
    void Stop();
    // Part of the interface; the properties above tell callers these do nothing.
    void Next() { }
    void Previous() { }
    void Seek(qlonglong) { }
    void SetPosition(const QDBusObjectPath &, qlonglong) { }
    void OpenUri(const QString &) { }

private:
    MprisPublisher *m_publisher;
};

} // namespace platform
