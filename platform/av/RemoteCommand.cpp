/*
 * Keeps owner/target registrations for one command and runs only the routed owner's target. Each
 * registration holds a connection to its owner's destroyed signal, so the entry is removed along
 * with its owner. removeTarget breaks that connection when it drops the entry.
 */
#include "platform/av/RemoteCommand.h"

namespace platform {

void RemoteCommand::setEnabled(bool enabled)
{
    if (enabled == m_enabled)
        return;
    m_enabled = enabled;
    Q_EMIT enabledChanged();
}

void RemoteCommand::addTarget(QObject *owner, Target target)
{
    Q_ASSERT(owner);
    // Each owner has at most one entry. A second addTarget replaces the target and keeps the
    // existing destroyed connection.
    for (Registration &registration : m_registrations) {
        if (registration.owner == owner) {
            registration.target = std::move(target);
            return;
        }
    }
    const auto ownerGone = connect(owner, &QObject::destroyed, this, [this, owner]() { removeTarget(owner); });
    m_registrations.append({owner, std::move(target), ownerGone});
}

void RemoteCommand::removeTarget(QObject *owner)
{
    // A destroyed owner's guard is already null.
    m_registrations.removeIf([owner](const Registration &registration) {
        if (registration.owner != owner && !registration.owner.isNull())
            return false;
        // Once disconnected, a later destruction of the owner cannot call removeTarget again.
        QObject::disconnect(registration.ownerGone);
        return true;
    });
}

RemoteCommand::Status RemoteCommand::perform()
{
    if (!m_enabled || !m_route)
        return Status::Failed;
    for (const Registration &registration : m_registrations) {
        if (registration.owner == m_route) {
            // A copy: the target may replace or remove itself while it runs.
            const Target target = registration.target;
            return target();
        }
    }
    return Status::Failed;
}

} // namespace platform
