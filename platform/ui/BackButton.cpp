#include "platform/ui/BackButton.h"

#include "platform/foundation/Strings.h"
#include "platform/ui/ButtonText.h"

#include <QEvent>
#include <QStyleOptionToolButton>
#include <QStylePainter>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace platform {

namespace {
const QString arrow = u"‹"_s;
} // namespace

BackButton::BackButton(QWidget *parent)
    : QToolButton(parent)
{
    setToolButtonStyle(Qt::ToolButtonTextOnly);
    // Between the whole title and the arrow, the bar decides.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void BackButton::setTitle(const QString &title)
{
    m_title = title;
    fitText();
    updateGeometry();
}

QStringList BackButton::texts() const
{
    const QString back = Strings::localized(u"back"_s);
    QStringList texts{arrow + u' ' + buttonText(m_title.isEmpty() ? back : m_title)};
    if (!m_title.isEmpty() && m_title != back)
        texts.append(arrow + u' ' + buttonText(back));
    texts.append(arrow);
    return texts;
}

// As QToolButton measures its own text.
QSize BackButton::sizeFor(const QString &text) const
{
    ensurePolished();
    QStyleOptionToolButton option;
    initStyleOption(&option);
    option.text = text;
    QSize textSize = fontMetrics().size(Qt::TextShowMnemonic, text);
    textSize.rwidth() += 2 * fontMetrics().horizontalAdvance(u' ');
    return style()->sizeFromContents(QStyle::CT_ToolButton, &option, textSize, this);
}

QSize BackButton::sizeHint() const
{
    return sizeFor(texts().constFirst());
}

QSize BackButton::minimumSizeHint() const
{
    return sizeFor(arrow);
}

void BackButton::resizeEvent(QResizeEvent *event)
{
    QToolButton::resizeEvent(event);
    fitText();
}

void BackButton::changeEvent(QEvent *event)
{
    QToolButton::changeEvent(event);
    // A style sheet or font change measures the texts anew.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
        fitText();
        updateGeometry();
    }
}

void BackButton::paintEvent(QPaintEvent *)
{
    // Where the bar leaves more room than the text takes, the text stands at the left, as it does
    // when the whole title shows.
    QStylePainter painter(this);
    QStyleOptionToolButton option;
    initStyleOption(&option);
    option.rect.setWidth(std::min(width(), sizeFor(text()).width()));
    painter.drawComplexControl(QStyle::CC_ToolButton, option);
}

void BackButton::fitText()
{
    const QStringList candidates = texts();
    const auto fits = std::find_if(candidates.begin(), candidates.end(),
                                   [this](const QString &text) { return sizeFor(text).width() <= width(); });
    setText(fits != candidates.end() ? *fits : arrow);
}

} // namespace platform
