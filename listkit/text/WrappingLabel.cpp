/*
 * Measures the label's text with a QTextLayout that uses the same text option the painter uses, so
 * the sizes it reports match what it draws. sizeHint, minimumSizeHint and heightForWidth all go
 * through sizeForWidth, which takes the margins off the width, measures the text and adds the
 * margins back, never below minimumSize. Without word wrap or text, every override falls back to
 * QLabel.
 */
#include "listkit/text/WrappingLabel.h"

#include <QPainter>
#include <QTextLayout>
#include <cmath>

WrappingLabel::WrappingLabel(QWidget *parent)
    : QLabel(parent)
{
}

QTextOption WrappingLabel::textOption() const
{
    QTextOption option(alignment());
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    option.setTextDirection(layoutDirection());
    return option;
}

QMargins WrappingLabel::margins() const
{
    // Both margins add up: a contents margin of 4 and a margin() of 2 leave 6 on each side.
    return contentsMargins() + QMargins(margin(), margin(), margin(), margin());
}

QSize WrappingLabel::textSize(int width) const
{
    // A line break starts a new line, as the painter takes it in plain text.
    QTextLayout layout(QString(text()).replace(u'\n', QChar::LineSeparator), font(), this);
    layout.setTextOption(textOption());
    const qreal leading = fontMetrics().leading();
    // Starting at minus the leading puts leading only between lines. For one line, the height is
    // ceil(0) plus that line's height.
    qreal height = -leading;
    qreal widest = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // A negative width, from margins wider than the label, is clamped to zero.
        line.setLineWidth(std::max(width, 0));
        // Each line starts on a whole pixel.
        height = std::ceil(height + leading) + line.height();
        widest = std::max(widest, line.naturalTextWidth());
    }
    layout.endLayout();
    return {int(std::ceil(widest)), int(std::ceil(height))};
}

QSize WrappingLabel::withMargins(QSize textSize) const
{
    const QMargins around = margins();
    return (textSize + QSize(around.left() + around.right(), around.top() + around.bottom())).expandedTo(minimumSize());
}

QSize WrappingLabel::sizeForWidth(int width) const
{
    const QMargins around = margins();
    // The width never drops below minimumWidth, so sizeForWidth(0) measures at the minimum width.
    return withMargins(textSize(std::max(width, minimumWidth()) - around.left() - around.right()));
}

bool WrappingLabel::wrapsItself() const
{
    return wordWrap() && !text().isEmpty();
}

QSize WrappingLabel::sizeHint() const
{
    if (!wrapsItself())
        return QLabel::sizeHint();
    if (minimumWidth() > 0)
        return sizeForWidth(minimumWidth());
    // As QLabel: about 80 characters a line, narrower while the text takes only a line or two.
    const QFontMetrics metrics = fontMetrics();
    const QMargins around = margins();
    // With an averageCharWidth of 7 and no margins, the width is 560. Text under four lines and
    // wider than 280 is measured again at 280. If it is then under two lines and wider than 140,
    // it is measured at 140.
    const int width = std::min(metrics.averageCharWidth() * 80, maximumWidth()) - around.left() - around.right();
    QSize text = textSize(width);
    if (text.height() < 4 * metrics.lineSpacing() && text.width() > width / 2)
        text = textSize(width / 2);
    if (text.height() < 2 * metrics.lineSpacing() && text.width() > width / 4)
        text = textSize(width / 4);
    return withMargins(text);
}

QSize WrappingLabel::minimumSizeHint() const
{
    if (!wrapsItself())
        return QLabel::minimumSizeHint();
    // As narrow as its widest character; the height of its text on the fewest lines.
    return {sizeForWidth(0).width(), std::min(sizeForWidth(QWIDGETSIZE_MAX).height(), sizeHint().height())};
}

int WrappingLabel::heightForWidth(int width) const
{
    return wrapsItself() ? sizeForWidth(width).height() : QLabel::heightForWidth(width);
}

void WrappingLabel::paintEvent(QPaintEvent *event)
{
    if (!wrapsItself()) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    painter.setPen(palette().color(foregroundRole()));
    // The painter gets contentsRect minus margin(), the same margins the sizes add.
    painter.drawText(QRectF(contentsRect().marginsRemoved(QMargins(margin(), margin(), margin(), margin()))), text(),
                     textOption());
}
