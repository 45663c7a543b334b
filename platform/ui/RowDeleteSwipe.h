#pragma once

#include "platform/ui/IndexPath.h"

#include <QPoint>
#include <QPointer>
#include <functional>
#include <optional>

class QPushButton;
class QWidget;

namespace platform {

// The swipe-to-delete of a table's rows: a row dragged to the left slides aside and uncovers a
// "Delete" button at its right end; a drag past half the button keeps it open, a shorter one
// closes it again. Pressing the button reports the row. The table feeds it its mouse events on
// rows that may be deleted and places the cells through offset().
class RowDeleteSwipe
{
public:
    using Confirm = std::function<void(const IndexPath &row)>;

    static constexpr int buttonWidth = 80;

    RowDeleteSwipe(QWidget *viewport, Confirm confirm);

    // A press on a row that may be deleted; an open row other than it closes.
    void press(const IndexPath &row, QPoint point);
    // Whether the moving press is a swipe (from now on none of a tap).
    bool move(QPoint point);
    // Ends the press; whether it was a swipe.
    bool release();

    // The row shown open or being dragged, and how far its cell moves aside (0 or less).
    std::optional<IndexPath> row() const { return m_row; }
    int offset() const { return m_offset; }
    // Places the button beside the open row's cell, whose rectangle in the viewport is given.
    void placeButton(const QRect &rowRect);
    void close();

private:
    QPushButton *button();

    QPointer<QWidget> m_viewport;
    Confirm m_confirm;
    QPointer<QPushButton> m_button;
    std::optional<IndexPath> m_pressed;
    std::optional<IndexPath> m_row;
    QPoint m_pressPoint;
    int m_startOffset = 0;
    int m_offset = 0;
    bool m_swiping = false;
};

} // namespace platform
