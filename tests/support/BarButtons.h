#pragma once

#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"

#include <QToolButton>

// The shown button of a navigation bar's item with that title (its text, or for an icon its
// accessible name), for a test to click as the user does; none when no such button shows.
inline QToolButton *shownBarButton(platform::NavigationController &navigation, const QString &title)
{
    for (QToolButton *button : navigation.navigationBar()->findChildren<QToolButton *>()) {
        if (button->isVisible() && (button->text() == title || button->accessibleName() == title))
            return button;
    }
    return nullptr;
}

// The bar's back button while it shows.
inline QToolButton *shownBackButton(platform::NavigationController &navigation)
{
    for (QToolButton *button : navigation.navigationBar()->findChildren<QToolButton *>()) {
        if (button->isVisible() && button->text().startsWith(u'\u2039'))
            return button;
    }
    return nullptr;
}
