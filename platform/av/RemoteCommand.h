#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <functional>

namespace platform {

// One command the system's media controls can send (play, pause). Owners register a target each;
// registering again replaces the owner's target, and an owner's target goes when the owner does.
// The command reaches one owner alone: the one it is routed to (the playback session routes it to
// the current player).
class RemoteCommand : public QObject
{
    Q_OBJECT

public:
    enum class Status { Success, Failed };
    using Target = std::function<Status()>;

    using QObject::QObject;

    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled);

    void addTarget(QObject *owner, Target target);
    void removeTarget(QObject *owner);

    // Later commands run this owner's target only; none runs no target.
    void routeTo(QObject *owner) { m_route = owner; }

    // Runs the target of the owner the command is routed to and answers what it answers. A disabled
    // command fails without running it, and so does a command routed to no owner or to one without
    // a target.
    Status perform();

Q_SIGNALS:
    void enabledChanged();

private:
    struct Registration
    {
        QPointer<QObject> owner;
        Target target;
        QMetaObject::Connection ownerGone;
    };

    bool m_enabled = false;
    QList<Registration> m_registrations;
    QPointer<QObject> m_route;
};

} // namespace platform
