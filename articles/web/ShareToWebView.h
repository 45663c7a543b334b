#pragma once

#include "platform/ui/Activity.h"

#include <QPointer>
#include <optional>

namespace platform {
class NavigationController;
}

// The share sheet entry that opens the shared address inside the app, in the web page screen of
// the navigation controller its creator hands it (outside the app without one).
class ShareToWebView : public platform::Activity
{
    Q_OBJECT

public:
    using platform::Activity::Activity;

    std::optional<QString> url;
    QPointer<platform::NavigationController> navController;

    QString activityTitle() const override;
    QIcon activityImage() const override;
    // The last item is the address.
    void prepare(const QStringList &items) override;
    // Reports the activity as not completed, whatever it opened.
    void perform() override;
};
