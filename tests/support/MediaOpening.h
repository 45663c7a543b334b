#pragma once

#include "platform/av/MediaPlayer.h"
#include "platform/av/VideoThumbnailer.h"

#include <QImage>
#include <QObject>
#include <QUrl>
#include <memory>
#include <optional>

// One of the app's two ways of opening a video, started on an address: its player (made as the
// screens make it, and asked to play) or the thumbnailer. It has ended once some of the medium has
// played or the player has failed, or once the thumbnailer has answered.
class MediaOpening
{
public:
    enum class Opener { Player, Thumbnailer };

    MediaOpening(Opener opener, const QUrl &address)
    {
        if (opener == Opener::Thumbnailer) {
            platform::VideoThumbnailer::thumbnail(address, &m_context,
                                                  [this](const QImage &still) { m_still = still; });
            return;
        }
        m_player.reset(platform::MediaPlayer::create());
        m_player->setSource(address);
        m_player->play();
    }

    bool ended() const { return m_player ? m_player->position() > 0 || m_player->hasError() : m_still.has_value(); }

    static const char *name(Opener opener) { return opener == Opener::Player ? "player" : "thumbnailer"; }

private:
    QObject m_context;
    std::unique_ptr<platform::MediaPlayer> m_player;
    std::optional<QImage> m_still;
};
