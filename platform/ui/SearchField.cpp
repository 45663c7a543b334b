#include "platform/ui/SearchField.h"

#include <QEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>

namespace platform {

namespace {
// The line edit's own margin inside its contents, then room for the caret and a gap.
constexpr int textMargin = 2;
constexpr int caretRoom = 4;
} // namespace

SearchField::SearchField(QWidget *parent)
    : QLineEdit(parent)
{
    hideOwnPlaceholder();
}

void SearchField::hideOwnPlaceholder()
{
    // The line edit draws its placeholder where the caret is; this field draws it itself.
    QPalette colors = palette();
    const QColor shown = colors.color(QPalette::PlaceholderText);
    if (shown.alpha() == 0)
        return;
    m_placeholderColor = shown;
    colors.setColor(QPalette::PlaceholderText, Qt::transparent);
    setPalette(colors);
}

void SearchField::changeEvent(QEvent *event)
{
    QLineEdit::changeEvent(event);
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange)
        hideOwnPlaceholder();
}

void SearchField::paintEvent(QPaintEvent *event)
{
    QLineEdit::paintEvent(event);
    if (!text().isEmpty() || placeholderText().isEmpty())
        return;
    QStyleOptionFrame option;
    initStyleOption(&option);
    QRect area = style()->subElementRect(QStyle::SE_LineEditContents, &option, this).marginsRemoved(textMargins());
    area.adjust(textMargin + caretRoom, 0, -textMargin, 0);
    QPainter painter(this);
    painter.setPen(m_placeholderColor);
    painter.drawText(area, Qt::AlignLeft | Qt::AlignVCenter,
                     fontMetrics().elidedText(placeholderText(), Qt::ElideRight, area.width()));
}

} // namespace platform
