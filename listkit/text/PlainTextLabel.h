#pragma once

#include <QColor>
#include <QFont>
#include <QMargins>

class QLabel;

// A label for text that may come from outside: plain (never rich text), wrapped (inside a word too
// long for a line, too), in the given pixel size, weight and colour.
QLabel *plainTextLabel(int pixelSize, QFont::Weight weight, const QColor &color, const QMargins &margins = {});
