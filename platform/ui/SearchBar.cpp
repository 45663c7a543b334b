/*
 * Wraps a SearchField and an optional cancel button in a horizontal layout. The field's Return and
 * text changes and the button's clicks are forwarded as the bar's signals. An event filter on the
 * field turns Escape into cancelButtonClicked. An opacity effect carries the alpha property and
 * stays off while the bar is fully opaque. The field's style sheet is rebuilt whenever its
 * background colour changes; paintEvent draws the bar's own frame according to the style.
 */
#include "platform/ui/SearchBar.h"

#include "platform/foundation/Strings.h"
#include "platform/ui/SearchField.h"

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QToolButton>

namespace platform {

SearchBar::SearchBar(QWidget *parent)
    : QWidget(parent)
    , m_field(new SearchField(this))
    , m_cancel(new QToolButton(this))
    , m_opacity(new QGraphicsOpacityEffect(this))
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(8, 6, 8, 6);
    layout->setSpacing(6);
    // Stretch 1 gives the field all the width the cancel button leaves.
    layout->addWidget(m_field, 1);
    layout->addWidget(m_cancel);

    m_field->setClearButtonEnabled(true);
    // Lets eventFilter catch Escape before the field does.
    m_field->installEventFilter(this);
    m_cancel->setText(Strings::localized(QStringLiteral("cancel")));
    m_cancel->setAutoRaise(true);
    // Stays hidden until setShowsCancelButton(true).
    m_cancel->hide();

    m_opacity->setOpacity(1.0);
    m_opacity->setEnabled(false);
    setGraphicsEffect(m_opacity);

    connect(m_field, &QLineEdit::returnPressed, this, &SearchBar::searchButtonClicked);
    connect(m_field, &QLineEdit::textChanged, this, &SearchBar::textChanged);
    connect(m_cancel, &QToolButton::clicked, this, &SearchBar::cancelButtonClicked);
    applyFieldStyle();
}

QString SearchBar::text() const
{
    return m_field->text();
}

void SearchBar::setText(const QString &text)
{
    m_field->setText(text);
}

QString SearchBar::placeholder() const
{
    return m_field->placeholderText();
}

void SearchBar::setPlaceholder(const QString &placeholder)
{
    m_field->setPlaceholderText(placeholder);
}

void SearchBar::setStyle(Style style)
{
    m_style = style;
    // paintEvent reads m_style, so a repaint is all a change needs.
    update();
}

void SearchBar::setTextFieldBackground(const QColor &color)
{
    m_fieldBackground = color;
    applyFieldStyle();
}

void SearchBar::setShowsCancelButton(bool shows)
{
    m_cancel->setVisible(shows);
}

bool SearchBar::showsCancelButton() const
{
    // isHidden reports the setting even while the bar itself is not shown, when isVisible would
    // report false.
    return !m_cancel->isHidden();
}

qreal SearchBar::alpha() const
{
    return m_opacity->opacity();
}

void SearchBar::setAlpha(qreal alpha)
{
    m_opacity->setOpacity(qBound(0.0, alpha, 1.0));
    // The effect renders off-screen; only pay for it while the bar is not fully opaque.
    m_opacity->setEnabled(alpha < 1.0);
}

void SearchBar::becomeFirstResponder()
{
    m_field->setFocus(Qt::OtherFocusReason);
}

void SearchBar::resignFirstResponder()
{
    m_field->clearFocus();
}

bool SearchBar::isFirstResponder() const
{
    return m_field->hasFocus();
}

bool SearchBar::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_field && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
        Q_EMIT cancelButtonClicked();
        // The key is consumed, so the line edit never sees this Escape.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void SearchBar::paintEvent(QPaintEvent *)
{
    // Minimal paints nothing, so whatever lies behind the bar shows around the field.
    if (m_style == Style::Minimal)
        return;
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Window));
    painter.setPen(palette().color(QPalette::Mid));
    // A hairline along the bottom edge, in the palette's Mid colour.
    painter.drawLine(rect().bottomLeft(), rect().bottomRight());
}

void SearchBar::applyFieldStyle()
{
    // An invalid colour, the default, falls back to the palette's base colour. HexArgb keeps a
    // translucent colour's alpha in the style sheet.
    const QString background = m_fieldBackground.isValid() ? m_fieldBackground.name(QColor::HexArgb)
                                                           : QStringLiteral("palette(base)");
    // The hairline keeps the field's box visible on a bar of the same colour.
    m_field->setStyleSheet(QStringLiteral("QLineEdit { background: %1; border: 1px solid #c7c7cc; border-radius: 10px; "
                                          "padding: 5px 9px; }")
                               .arg(background));
}

} // namespace platform
