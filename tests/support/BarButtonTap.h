#pragma once

#include "platform/ui/BarButtonItem.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ViewController.h"

#include <QtTest/QtTest>

// Taps the button that shows item in the bar of screen's navigation stack, as a finger would;
// false when no such button is on screen.
inline bool tapBarButton(platform::ViewController *screen, const platform::BarButtonItem *item)
{
    platform::NavigationController *navigation = screen->navigationController();
    QWidget *button = navigation ? navigation->navigationBar()->buttonOf(item) : nullptr;
    if (!button || !button->isVisible())
        return false;
    QTest::mouseClick(button, Qt::LeftButton);
    return true;
}
