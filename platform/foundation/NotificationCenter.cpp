#include "platform/foundation/NotificationCenter.h"

namespace platform {

NotificationCenter &NotificationCenter::defaultCenter()
{
    static NotificationCenter center;
    return center;
}

void NotificationCenter::post(const QString &name, const void *object)
{
    m_observers.removeIf([](const Observer &observer) { return observer.context.isNull(); });
    // A callback may observe or post in turn, so it is called from a copy.
    const QList<Observer> observers = m_observers;
    for (const Observer &observer : observers) {
        if (observer.name == name && (!observer.object || observer.object == object) && observer.context)
            observer.callback(object);
    }
}

void NotificationCenter::observe(const QString &name, const void *object, QObject *context, Callback callback)
{
    m_observers.append({name, object, context, std::move(callback)});
}

} // namespace platform
