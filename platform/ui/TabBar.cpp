/*
 * Lays out one QToolButton per item in a horizontal row, rebuilding all buttons whenever the items
 * are set. restyle recolours every button's icon and text from the current selection and colours.
 * A click goes through tap, which selects the tab and emits itemSelected. The widget paints its
 * own background and a top hairline beneath the buttons.
 */
#include "platform/ui/TabBar.h"

#include "platform/ui/ButtonText.h"
#include "platform/ui/TintedIcon.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QToolButton>

namespace platform {

namespace {
constexpr int barHeight = 49;
const QSize iconSize(26, 26);
} // namespace

TabBar::TabBar(QWidget *parent)
    : QWidget(parent)
    , m_row(new QHBoxLayout(this))
{
    // The 1-pixel top margin leaves the hairline painted in paintEvent uncovered.
    m_row->setContentsMargins(0, 1, 0, 0);
    m_row->setSpacing(0);
}

void TabBar::setItems(const QList<Item> &items)
{
    // Old buttons are deleted before new ones are added, so the row holds only the current items.
    qDeleteAll(m_buttons);
    m_buttons.clear();
    m_items = items;
    for (int i = 0; i < m_items.size(); ++i) {
        auto *button = new QToolButton(this);
        button->setText(buttonText(m_items.at(i).title));
        button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        button->setIconSize(iconSize);
        button->setAutoRaise(true);
        button->setFocusPolicy(Qt::NoFocus);
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        // The index is captured by value. Buttons are rebuilt on every setItems, so i always
        // matches m_items.
        connect(button, &QToolButton::clicked, this, [this, i] { tap(i); });
        m_row->addWidget(button);
        m_buttons.append(button);
    }
    // An index past the end is reset: selected 4 with three new items becomes 0, and an empty list
    // becomes -1.
    if (m_selected >= m_items.size())
        m_selected = m_items.isEmpty() ? -1 : 0;
    restyle();
}

void TabBar::setSelectedIndex(int index)
{
    // There is no range check here. An index matching no button leaves every button in the
    // unselected colour.
    m_selected = index;
    restyle();
}

void TabBar::setTintColor(const QColor &color)
{
    m_tintColor = color;
    restyle();
}

void TabBar::setUnselectedItemTintColor(const QColor &color)
{
    m_unselectedColor = color;
    restyle();
}

void TabBar::setBarTintColor(const QColor &color)
{
    m_barTintColor = color;
    // Only the painted background uses this colour, so a repaint is enough and the buttons keep
    // their styling.
    update();
}

void TabBar::tap(int index)
{
    if (index < 0 || index >= m_items.size())
        return;
    setSelectedIndex(index);
    // Emitted even when the tab was already selected.
    Q_EMIT itemSelected(index);
}

void TabBar::restyle()
{
    for (int i = 0; i < m_buttons.size(); ++i) {
        const QColor color = i == m_selected ? m_tintColor : m_unselectedColor;
        QToolButton *button = m_buttons.at(i);
        button->setIcon(tintedIcon(m_items.at(i).icon, color, iconSize));
        button->setStyleSheet(QStringLiteral("QToolButton { border: none; background: transparent; color: %1; "
                                             "font-size: 10px; }")
                                  .arg(color.name(QColor::HexArgb)));
    }
}

QSize TabBar::sizeHint() const
{
    return {320, barHeight};
}

void TabBar::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event)
    QPainter painter(this);
    painter.fillRect(rect(), m_barTintColor);
    // A 1-pixel black line at alpha 60 across the top edge.
    painter.fillRect(QRect(0, 0, width(), 1), QColor(0, 0, 0, 60));
}

} // namespace platform
