#pragma once

class QColor;
class QWidget;

// Fills a cell, or a part of one, with color. The role is set, not inherited: inside a list's
// viewport the inherited role is the list's own, whose colour would show instead.
void fillCellBackground(QWidget *cell, const QColor &color);
