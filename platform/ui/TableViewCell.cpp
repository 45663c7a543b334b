/*
 * Builds one table row widget: a fixed-size image label and a stretching text label in a
 * horizontal layout, painted over a flat background colour with an optional bottom separator line.
 * The selected-background view is a child kept behind the labels and stretched over the whole cell
 * on each resize, and setSelected only toggles its visibility.
 */
#include "platform/ui/TableViewCell.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

namespace platform {

namespace {
constexpr int horizontalMargin = 15;
constexpr int imageSize = 24;
constexpr int textPixelSize = 17;
} // namespace

TableViewCell::TableViewCell(const QString &reuseIdentifier, QWidget *parent)
    : QWidget(parent)
    , m_reuseIdentifier(reuseIdentifier)
    , m_textLabel(new QLabel(this))
    , m_imageView(new QLabel(this))
{
    // Margins and spacing share one value, so the image starts 15 pixels in and the text 15 pixels
    // after the 24-pixel image (at 54). Layouts skip hidden widgets, so without an image the text
    // starts at 15, where the separator line also begins.
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(horizontalMargin, 0, horizontalMargin, 0);
    layout->setSpacing(horizontalMargin);
    layout->addWidget(m_imageView);
    layout->addWidget(m_textLabel, 1);
    m_imageView->setFixedSize(imageSize, imageSize);
    m_imageView->hide();
    // Row texts come from configuration and servers: never rich text.
    m_textLabel->setTextFormat(Qt::PlainText);
    // Inside a scroll area's viewport a label would take the Text role; cells colour WindowText.
    m_textLabel->setForegroundRole(QPalette::WindowText);
    QFont font = m_textLabel->font();
    font.setPixelSize(textPixelSize);
    m_textLabel->setFont(font);
}

void TableViewCell::setImage(const QIcon &image)
{
    m_image = image;
    // The pixmap is rendered once at the label's fixed 24×24 size, while the icon itself is stored
    // as given so image() returns it unchanged.
    m_imageView->setPixmap(image.isNull() ? QPixmap() : image.pixmap(m_imageView->size()));
    m_imageView->setVisible(!image.isNull());
}

void TableViewCell::setBackgroundColor(const QColor &color)
{
    m_backgroundColor = color;
    update();
}

void TableViewCell::setSelectedBackgroundView(QWidget *view)
{
    // The previous view is deleted even when the new one is null; a QPointer already cleared by
    // that view's destruction makes the delete a no-op.
    delete m_selectedBackgroundView.data();
    m_selectedBackgroundView = view;
    if (!view)
        return;
    view->setParent(this);
    view->setGeometry(rect());
    // lower() keeps it beneath the labels, and its visibility follows the current selection, so a
    // view set on an already selected cell shows at once.
    view->lower();
    view->setVisible(m_selected);
}

void TableViewCell::setSelected(bool selected)
{
    m_selected = selected;
    if (m_selectedBackgroundView)
        m_selectedBackgroundView->setVisible(selected);
}

void TableViewCell::setShowsSeparator(bool shows)
{
    m_showsSeparator = shows;
    update();
}

void TableViewCell::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), m_backgroundColor);
    if (m_showsSeparator) {
        painter.setPen(palette().color(QPalette::Midlight));
        // The line sits on the last pixel row and runs from the text margin to the right edge, in
        // the palette's Midlight colour.
        painter.drawLine(QPoint(horizontalMargin, height() - 1), QPoint(width(), height() - 1));
    }
}

void TableViewCell::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Keeps the selected background covering the cell whenever the table resizes it.
    if (m_selectedBackgroundView)
        m_selectedBackgroundView->setGeometry(rect());
}

} // namespace platform
