/*
 * Builds every player through a function-local factory: the one installed by setFactory, or a
 * QtMediaPlayer while none is installed.
 */
#include "platform/av/MediaPlayer.h"

#include "platform/av/QtMediaPlayer.h"

namespace platform {
namespace {
MediaPlayer::Factory &installedFactory()
{
    static MediaPlayer::Factory factory;
    return factory;
}
} // namespace

MediaPlayer *MediaPlayer::create(QObject *parent)
{
    // An empty std::function tests false.
    if (const Factory &factory = installedFactory())
        return factory(parent);
    return new QtMediaPlayer(parent);
}

void MediaPlayer::setFactory(Factory factory)
{
    installedFactory() = std::move(factory);
}

} // namespace platform
