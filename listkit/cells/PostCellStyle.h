#pragma once

#include <QColor>
#include <QMargins>

class QWidget;

// The look the post cells share.
namespace PostCellStyle {

inline constexpr int captionSize = 16;
inline constexpr int commentSize = 13;
inline constexpr int lineSpacing = 4;
inline constexpr double cornerRadius = 6;
inline const QColor captionColor{0x1c, 0x1c, 0x1e};
inline const QColor commentColor{0x8e, 0x8e, 0x93};
inline const QMargins padding{16, 12, 16, 12};

// A white card for a cell's content.
QWidget *makeContainer();
// Puts container into cell as its only, edge-to-edge content.
void fill(QWidget *cell, QWidget *container);

} // namespace PostCellStyle
