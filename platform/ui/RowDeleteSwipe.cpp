/*
 * Tracks one press and at most one open row. press notes the row and point, move decides once
 * whether the drag is a sideways swipe and then sets the offset, and release snaps the row open or
 * shut. The table reads row() and offset() to place its cells and passes the open row's rectangle
 * to placeButton. The Delete button is made on first need on the viewport, then reused.
 */
#include "platform/ui/RowDeleteSwipe.h"

#include <QPushButton>
#include <QWidget>
#include <algorithm>
#include <cstdlib>

namespace platform {

namespace {
// A press that moves further than this is a drag, not a tap.
constexpr int dragSlop = 10;
} // namespace

RowDeleteSwipe::RowDeleteSwipe(QWidget *viewport, Confirm confirm)
    : m_viewport(viewport)
    , m_confirm(std::move(confirm))
{
}

QPushButton *RowDeleteSwipe::button()
{
    if (!m_button) {
        m_button = new QPushButton(QStringLiteral("Delete"), m_viewport);
        m_button->setObjectName(QStringLiteral("deleteRowButton"));
        m_button->setFocusPolicy(Qt::NoFocus);
        m_button->setStyleSheet(QStringLiteral("QPushButton{background:#ff3b30;color:white;border:none;"
                                               "font-size:17px;}"));
        m_button->hide();
        QObject::connect(m_button, &QPushButton::clicked, m_button, [this] {
            // The row is copied before close() clears m_row, so the confirm callback runs only
            // after the button is hidden and the state is reset.
            const std::optional<IndexPath> row = m_row;
            close();
            if (row)
                m_confirm(*row);
        });
    }
    return m_button;
}

void RowDeleteSwipe::press(const IndexPath &row, QPoint point)
{
    if (m_row && *m_row != row)
        close();
    m_pressed = row;
    m_pressPoint = point;
    // A press on the row that is already open starts from its open offset, so a rightward drag can
    // close it; any other press starts at 0.
    m_startOffset = m_row ? m_offset : 0;
    m_swiping = false;
}

bool RowDeleteSwipe::move(QPoint point)
{
    if (!m_pressed)
        return false;
    const QPoint delta = point - m_pressPoint;
    if (!m_swiping) {
        // Only a sideways drag is a swipe; an open row may also be dragged back.
        const bool sideways = std::abs(delta.x()) > dragSlop && std::abs(delta.x()) > std::abs(delta.y());
        // A closed row has nothing to uncover on a rightward drag, so that press can still be a
        // tap.
        if (!sideways || (delta.x() > 0 && m_startOffset == 0))
            return false;
        m_swiping = true;
        m_row = m_pressed;
    }
    // The row follows the finger, a little beyond the button at most.
    m_offset = std::clamp(m_startOffset + delta.x(), -buttonWidth * 3 / 2, 0);
    return true;
}

bool RowDeleteSwipe::release()
{
    const bool swiped = m_swiping;
    m_pressed.reset();
    m_swiping = false;
    if (swiped) {
        // Ending a drag at -50 snaps the row open to -80; ending at -30 closes it.
        if (m_offset <= -buttonWidth / 2)
            m_offset = -buttonWidth;
        else
            close();
    }
    return swiped;
}

void RowDeleteSwipe::placeButton(const QRect &rowRect)
{
    if (!m_row || m_offset == 0) {
        if (m_button)
            m_button->hide();
        return;
    }
    QPushButton *deleteButton = button();
    // A row dragged past the button, to -110 for example, makes the button 110 wide so it fills
    // the gap.
    const int width = std::max(buttonWidth, -m_offset);
    deleteButton->setGeometry(rowRect.right() + 1 - width, rowRect.top(), width, rowRect.height());
    deleteButton->show();
}

void RowDeleteSwipe::close()
{
    m_row.reset();
    m_offset = 0;
    if (m_button)
        m_button->hide();
}

} // namespace platform
