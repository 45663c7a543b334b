#pragma once

#include <QLatin1String>
#include <QObject>
#include <QVariantMap>

namespace platform {

// What the app is playing, for the system's media controls: a set of entries that is always
// replaced as a whole, and whether playback runs.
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
