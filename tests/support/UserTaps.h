#pragma once

#include "WaitLimit.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/CollectionViewCell.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/SearchBar.h"
#include "platform/ui/ViewController.h"

#include <QLineEdit>
#include <QPointer>
#include <QScrollArea>
#include <QtTest/QtTest>

// The user's touches on the controls every screen shares, delivered to the widgets on screen
// through the window's event routing. Each says false when the control is not on screen.

// Taps the button that shows item in the bar of screen's navigation stack, once the bar shows it
// (a bar lays out new buttons in a later turn).
inline bool tapBarButton(platform::ViewController *screen, const platform::BarButtonItem *item)
{
    platform::NavigationController *navigation = screen->navigationController();
    const QPointer<QWidget> button = navigation ? navigation->navigationBar()->buttonOf(item) : nullptr;
    if (!button || !waitUntil([&] { return !button || button->isVisible(); }) || !button)
        return false;
    QTest::mouseClick(button, Qt::LeftButton);
    return true;
}

// Taps the cell at indexPath, scrolling it into view first (and the list into the view of a page
// that holds it).
inline bool tapCell(platform::CollectionView *view, const platform::IndexPath &indexPath)
{
    view->scrollToItem(indexPath);
    view->layoutIfNeeded();
    platform::CollectionViewCell *cell = view->cellForItem(indexPath);
    if (!cell || !cell->isVisible())
        return false;
    for (QWidget *outer = view->parentWidget(); outer; outer = outer->parentWidget()) {
        if (auto *page = qobject_cast<QScrollArea *>(outer))
            page->ensureWidgetVisible(cell);
    }
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cell->geometry().center());
    return true;
}

// Types text into a shown search bar and presses the keyboard's search key.
inline bool typeSearch(platform::SearchBar *bar, const QString &text)
{
    if (!bar || !bar->textField()->isVisible())
        return false;
    QTest::keyClicks(bar->textField(), text);
    QTest::keyClick(bar->textField(), Qt::Key_Return);
    return true;
}
