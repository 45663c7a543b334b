#pragma once

#include <QApplication>
#include <QWheelEvent>
#include <QWidget>
#include <QtTest/qtestspontaneevent.h>

// Turns a mouse wheel over a point of a shown window (in its coordinates) as the window system
// delivers it: to the widget under the point, from which a wheel that widget leaves passes on to
// the widgets around it. (An event a test sends itself never passes on.)
inline void turnWheel(QWidget *window, QPoint position, QPoint angleDelta)
{
    QWidget *under = window->childAt(position);
    if (!under)
        under = window;
    QWheelEvent wheel(under->mapFrom(window, QPointF(position)), window->mapToGlobal(QPointF(position)), {}, angleDelta,
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QSpontaneKeyEvent::setSpontaneous(&wheel);
    qApp->notify(under, &wheel);
}
