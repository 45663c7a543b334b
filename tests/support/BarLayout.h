#pragma once

#include "platform/ui/BarButtonItem.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/ViewController.h"

#include <QCoreApplication>
#include <QLayout>
#include <QList>
#include <algorithm>

// The top screen's right bar items in the order the user sees them, from the far right inwards:
// sorted by where the shown bar laid out their buttons, not by the item list. An item without a
// visible button is left out.
inline QList<platform::BarButtonItem *> rightItemsOutermostFirst(platform::NavigationController *navigation)
{
    platform::NavigationBar *bar = navigation->navigationBar();
    // New buttons show, and the bar lays them out, once the events queued for them have run.
    QCoreApplication::sendPostedEvents();
    bar->layout()->activate();
    QList<platform::BarButtonItem *> shown;
    for (platform::BarButtonItem *item : navigation->topViewController()->navigationItem()->rightBarButtonItems()) {
        if (QWidget *button = bar->buttonOf(item); button && button->isVisible())
            shown.append(item);
    }
    const auto left = [bar](const platform::BarButtonItem *item) {
        return bar->buttonOf(item)->mapTo(bar, QPoint()).x();
    };
    std::ranges::sort(shown, [&](const auto *a, const auto *b) { return left(a) > left(b); });
    return shown;
}

// What a bar shows once it has laid out: its buttons and its title or title view, each in the bar's
// coordinates; for checks that none runs under another.
inline QList<QWidget *> shownBarWidgets(platform::NavigationBar *bar)
{
    QCoreApplication::sendPostedEvents();
    bar->layout()->activate();
    QList<QWidget *> shown;
    for (QWidget *widget : bar->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
        if (widget->isVisible() && !widget->geometry().isEmpty())
            shown.append(widget);
    }
    return shown;
}
