#pragma once

#include <QLatin1String>
#include <QObject>
#include <QVariantMap>

namespace platform {

// What the system's media controls show of the app: a set of entries that is always replaced as a
// whole, and whether playback runs. The playback session writes the shared centre from its current
// player.
class NowPlayingCenter : public QObject
{
    Q_OBJECT

public:
    static constexpr QLatin1String titleKey{"title"};
    static constexpr QLatin1String artistKey{"artist"};

    using QObject::QObject;

    // The app's one centre.
    static NowPlayingCenter &shared();

    QVariantMap nowPlayingInfo() const { return m_info; }
    // Replaces every entry; keys left out are gone.
    void setNowPlayingInfo(const QVariantMap &info);

    bool isPlaying() const { return m_playing; }
    void setPlaying(bool playing);

Q_SIGNALS:
    void nowPlayingInfoChanged();
    void playingChanged();

private:
    QVariantMap m_info;
    bool m_playing = false;
};

} // namespace platform
