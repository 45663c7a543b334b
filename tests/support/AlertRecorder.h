#pragma once

#include "platform/ui/AlertController.h"

#include <QList>
#include <QPointer>

// Watches the alerts presented while it lives, so that a test can read them and choose actions.
class AlertRecorder
{
public:
    AlertRecorder()
    {
        platform::AlertController::setPresentationObserver(
            [this](platform::AlertController *alert) { m_alerts.append(alert); });
    }
    ~AlertRecorder() { platform::AlertController::setPresentationObserver({}); }
    AlertRecorder(const AlertRecorder &) = delete;
    AlertRecorder &operator=(const AlertRecorder &) = delete;

    int count() const { return int(m_alerts.size()); }
    // The last alert presented; null when none was or it is gone.
    platform::AlertController *last() const { return m_alerts.isEmpty() ? nullptr : m_alerts.last().data(); }
    // Chooses an action of the last alert, as a tap on its button would.
    bool trigger(const QString &actionTitle) const { return last() && last()->triggerAction(actionTitle); }

private:
    QList<QPointer<platform::AlertController>> m_alerts;
};
