#pragma once

#include <QIcon>
#include <QObject>
#include <QStringList>

namespace platform {

// An app-defined entry of the share sheet. The sheet offers it when canPerform accepts the
// items, hands it the items (prepare), then runs perform; the activity reports the end itself.
class Activity : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    virtual QString activityTitle() const = 0;
    virtual QIcon activityImage() const { return {}; }
    virtual bool canPerform(const QStringList &items) const
    {
        Q_UNUSED(items)
        return true;
    }
    virtual void prepare(const QStringList &items) { Q_UNUSED(items) }
    virtual void perform() = 0;

    void activityDidFinish(bool completed) { Q_EMIT finished(completed); }

Q_SIGNALS:
    void finished(bool completed);
};

} // namespace platform
