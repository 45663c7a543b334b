/*
 * Answers the root interface's Identity and DesktopEntry reads by asking the publisher it is
 * attached to, which is also its parent.
 */
#include "platform/av/MprisRootAdaptor.h"

#include "platform/av/MprisPublisher.h"

namespace platform {

MprisRootAdaptor::MprisRootAdaptor(MprisPublisher *publisher)
    : QDBusAbstractAdaptor(publisher)
    , m_publisher(publisher)
{
}

QString MprisRootAdaptor::identity() const
{
    return m_publisher->identity();
}

QString MprisRootAdaptor::desktopEntry() const
{
    return m_publisher->desktopEntry();
}

} // namespace platform
