#include "shop/screens/HtmlTextLabel.h"

#include <QFontMetrics>
#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QRegularExpression>
#include <QTextDocument>
#include <cmath>

using namespace Qt::StringLiterals;

namespace {

// A text document that loads no resource: every picture is an empty pixel (an unloaded picture
// would be read from its path as a file), every style sheet is empty.
class InertTextDocument : public QTextDocument
{
public:
    using QTextDocument::QTextDocument;

protected:
    QVariant loadResource(int type, const QUrl &) override
    {
        if (type == QTextDocument::ImageResource) {
            QImage empty(1, 1, QImage::Format_ARGB32);
            empty.fill(Qt::transparent);
            return empty;
        }
        return QString();
    }
};

} // namespace

HtmlTextLabel::HtmlTextLabel(QWidget *parent)
    : QWidget(parent)
    , m_document(new InertTextDocument(this))
{
    m_document->setDocumentMargin(0);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void HtmlTextLabel::setHtml(const QString &html)
{
    m_document->setDefaultFont(font());
    // The document applies a style sheet only from the head: one in front of the text goes there.
    static const QRegularExpression leadingStyle(u"^\\s*(<style[^>]*>.*?</style>)"_s,
                                                 QRegularExpression::DotMatchesEverythingOption
                                                     | QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch style = leadingStyle.match(html);
    m_document->setHtml(style.hasMatch() ? u"<html><head>"_s + style.captured(1) + u"</head><body>"_s
                                               + html.mid(style.capturedEnd()) + u"</body></html>"_s
                                         : html);
    m_laidOutWidth = -1;
    updateGeometry();
    layOutSoon();
    update();
}

QString HtmlTextLabel::plainText() const
{
    return m_document->toPlainText();
}

int HtmlTextLabel::textHeight(int width) const
{
    width = qMax(1, width);
    if (width == m_laidOutWidth)
        return m_laidOutHeight;
    if (m_laidOutWidth > 0)
        return int(std::ceil(double(m_laidOutHeight) * m_laidOutWidth / width));
    // Never laid out: as many lines as the characters fill at the font's average width.
    const QFontMetrics metrics(m_document->defaultFont());
    const double lines = std::ceil(double(m_document->characterCount()) * metrics.averageCharWidth() / width);
    return int(lines) * metrics.lineSpacing();
}

int HtmlTextLabel::heightForWidth(int width) const
{
    const QMargins margins = contentsMargins();
    return textHeight(width - margins.left() - margins.right()) + margins.top() + margins.bottom();
}

QSize HtmlTextLabel::sizeHint() const
{
    return {width(), heightForWidth(width())};
}

QSize HtmlTextLabel::minimumSizeHint() const
{
    return {0, 0};
}

void HtmlTextLabel::layOut()
{
    const int width = qMax(1, textWidth());
    if (width == m_laidOutWidth)
        return;
    const int assumed = textHeight(width);
    m_document->setTextWidth(width);
    m_laidOutWidth = width;
    m_laidOutHeight = int(std::ceil(m_document->size().height()));
    if (m_laidOutHeight != assumed)
        updateGeometry();
}

void HtmlTextLabel::layOutSoon()
{
    if (m_layoutScheduled)
        return;
    m_layoutScheduled = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_layoutScheduled = false;
            layOut();
        },
        Qt::QueuedConnection);
}

void HtmlTextLabel::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (textWidth() != m_laidOutWidth)
        layOutSoon();
}

void HtmlTextLabel::paintEvent(QPaintEvent *event)
{
    layOut();
    QPainter painter(this);
    const QRect area = contentsRect();
    painter.translate(area.topLeft());
    // Only the part in view: a long text reaches far below the screen.
    m_document->drawContents(&painter, QRectF(event->rect().intersected(area).translated(-area.topLeft())));
}
