#pragma once

#include <QDBusAbstractAdaptor>
#include <QStringList>

namespace platform {

class MprisPublisher;

// The MPRIS2 root interface: the app can neither be raised nor quit from outside and keeps no
// track list.
class MprisRootAdaptor : public QDBusAbstractAdaptor
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.mpris.MediaPlayer2")
    Q_PROPERTY(bool CanQuit READ no)
    Q_PROPERTY(bool CanRaise READ no)
    Q_PROPERTY(bool HasTrackList READ no)
    Q_PROPERTY(QString Identity READ identity)
    Q_PROPERTY(QString DesktopEntry READ desktopEntry)
    Q_PROPERTY(QStringList SupportedUriSchemes READ none)
    Q_PROPERTY(QStringList SupportedMimeTypes READ none)

public:
    explicit MprisRootAdaptor(MprisPublisher *publisher);

    bool no() const { return false; }
    QStringList none() const { return {}; }
    QString identity() const;
    QString desktopEntry() const;

public Q_SLOTS:
    // Both are part of the interface; CanRaise and CanQuit tell callers they do nothing.
    void Raise() { }
    void Quit() { }

private:
    MprisPublisher *m_publisher;
};

} // namespace platform
