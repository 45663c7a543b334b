#pragma once

#include <QSize>
#include <QTest>
#include <QWidget>
#include <algorithm>

// The window sizes a detail screen's header is checked at: a phone's, where the picture keeps the
// full width at its own proportions, and desktop windows, where it stops at half the window's
// height so that the title shows below it. Column "window".
inline void addHeaderWindowRows()
{
    QTest::addColumn<QSize>("window");
    QTest::newRow("phone") << QSize(400, 800);
    QTest::newRow("desktop") << QSize(1280, 800);
    QTest::newRow("large desktop") << QSize(1400, 1000);
}

// Waits for the header picture (of width:height proportions) to stand at its height in window,
// and checks that on a desktop window the title shows in the window without scrolling. The caller
// checks QTest::currentTestFailed() after it.
inline void verifyHeaderHeight(QWidget *window, QWidget *picture, QWidget *title, QSize proportions)
{
    const int fullWidthHeight = window->width() * proportions.height() / proportions.width();
    const bool phone = window->width() <= 600;
    const int expected = phone ? fullWidthHeight : std::min(fullWidthHeight, window->height() / 2);
    QTRY_COMPARE(picture->height(), expected);
    QCOMPARE(picture->width(), window->width());
    if (!phone)
        QVERIFY(title->mapTo(window, QPoint(0, title->height())).y() <= window->height());
}
