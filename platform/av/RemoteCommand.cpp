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
        QObject::disconnect(registration.ownerGone);
        return true;
    });
}

RemoteCommand::Status RemoteCommand::perform()
{
    if (!m_enabled)
        return Status::Failed;
    // A target may register or remove targets, or delete an owner, while they run.
    const QList<Registration> registrations = m_registrations;
    bool succeeded = false;
    for (const Registration &registration : registrations) {
        if (!registration.owner.isNull() && registration.target() == Status::Success)
            succeeded = true;
    }
    return succeeded ? Status::Success : Status::Failed;
}

} // namespace platform
