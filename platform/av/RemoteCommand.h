#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <functional>

namespace platform {

// One command the system's media controls can send (play, pause). Owners register a target each;
// registering again replaces the owner's target, and an owner's target goes when the owner does.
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

    // Runs every target, in the order their owners first registered. Succeeds when any target
    // does; a disabled command runs none and fails, and so does a command without targets.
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
};

} // namespace platform
