/*
 * Gives a widget an opaque single-colour fill by setting its window role, autofill and palette
 * together.
 */
#include "listkit/cells/CellBackground.h"

#include <QPalette>
#include <QWidget>

void fillCellBackground(QWidget *cell, const QColor &color)
{
    cell->setBackgroundRole(QPalette::Window);
    cell->setAutoFillBackground(true);
    QPalette palette = cell->palette();
    palette.setColor(QPalette::Window, color);
    cell->setPalette(palette);
}
