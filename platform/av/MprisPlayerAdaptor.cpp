/*
 * Forwards each D-Bus property read and method call of the player interface to the publisher given
 * at construction, which is also the adaptor's parent, so the adaptor lives as long as the
 * publisher. The interface's Stop has no command of its own and sends the pause command.
 */
#include "platform/av/MprisPlayerAdaptor.h"

#include "platform/av/MprisPublisher.h"

namespace platform {

MprisPlayerAdaptor::MprisPlayerAdaptor(MprisPublisher *publisher)
    : QDBusAbstractAdaptor(publisher)
    , m_publisher(publisher)
{
}

QString MprisPlayerAdaptor::playbackStatus() const
{
    return m_publisher->playbackStatus();
}

QVariantMap MprisPlayerAdaptor::metadata() const
{
    return m_publisher->metadata();
}

bool MprisPlayerAdaptor::canPlay() const
{
    return m_publisher->canPlay();
}

bool MprisPlayerAdaptor::canPause() const
{
    return m_publisher->canPause();
}

void MprisPlayerAdaptor::Play()
{
    m_publisher->play();
}

void MprisPlayerAdaptor::Pause()
{
    m_publisher->pause();
}

void MprisPlayerAdaptor::PlayPause()
{
    m_publisher->playPause();
}

void MprisPlayerAdaptor::Stop()
{
    m_publisher->pause();
}

} // namespace platform
