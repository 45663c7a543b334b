#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>

namespace platform {

// The app's default notification centre: a screen posts a named notification about an object, and
// whoever observes that name (and that object, or any object when none is given) is called at once,
// on the posting thread. An observer lives as long as its context.
class NotificationCenter
{
public:
    using Callback = std::function<void(const void *object)>;

    NotificationCenter() = default;
    static NotificationCenter &defaultCenter();

    void post(const QString &name, const void *object = nullptr);
    // object null observes name whatever the object. The callback is dropped with context.
    void observe(const QString &name, const void *object, QObject *context, Callback callback);

private:
    struct Observer
    {
        QString name;
        const void *object;
        QPointer<QObject> context;
        Callback callback;
    };

    QList<Observer> m_observers;
};

} // namespace platform
