/*
 * Builds a configured WrappingLabel and returns it with no parent, so the caller's layout or
 * parent widget must take ownership of it.
 */
#include "listkit/text/PlainTextLabel.h"

#include "listkit/text/WrappingLabel.h"

QLabel *plainTextLabel(int pixelSize, QFont::Weight weight, const QColor &color, const QMargins &margins)
{
    auto *label = new WrappingLabel;
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setContentsMargins(margins);
    QFont font = label->font();
    font.setPixelSize(pixelSize);
    font.setWeight(weight);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
    // The colour set on WindowText only shows because WrappingLabel paints with its foreground
    // role.
    label->setForegroundRole(QPalette::WindowText);
    return label;
}
