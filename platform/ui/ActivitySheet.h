#pragma once

#include "platform/ui/Activity.h"
#include "platform/ui/ViewController.h"

#include <QList>
#include <QStringList>

namespace platform {

// The share sheet: the shared items (texts), the app's own activities, then the system's
// targets (copy, and open in the browser for a web address). Choosing one closes the sheet, and so
// do its cancel button and the keys that go back one screen.
class ActivitySheet : public ViewController
{
    Q_OBJECT

public:
    // Takes ownership of the activities.
    ActivitySheet(QStringList items, const QList<Activity *> &activities, QObject *parent = nullptr);

    const QStringList &items() const { return m_items; }
    QList<Activity *> activities() const { return m_activities; }

    // Closes the sheet, then prepares and runs the activity.
    void choose(Activity *activity);

    // Presents modally over source, or through the presenter tests install.
    static void present(ViewController *source, ActivitySheet *sheet);

protected:
    void loadView() override;

private:
    void copyItems();
    void openInBrowser();

    QStringList m_items;
    QList<Activity *> m_activities;
};

} // namespace platform
