/*
 * Lays the bar out as a grid. Row 0 holds the back button and left buttons, the title or a title
 * view, and the right buttons; row 1 holds the large title across all three columns. showItem
 * stores the item, title and back title, then calls refresh. refresh rebuilds both button sides,
 * swaps in the item's title view, chooses between the small and large title, and reapplies colours
 * through style sheets. The item's changed signal also triggers refresh. paintEvent draws the
 * opaque background and hairline; each move or resize calls layoutSubviews.
 */
#include "platform/ui/NavigationBar.h"

#include "platform/ui/BackButton.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/ButtonText.h"
#include "platform/ui/ElidingLabel.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/TintedIcon.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QPainter>
#include <QToolButton>

namespace platform {

namespace {
// Height of row 0; sizeHint adds largeTitleHeight below it while the large title shows.
constexpr int barHeight = 44;
constexpr int largeTitleHeight = 52;
const QSize iconSize(24, 24);

// A button that cannot be used now keeps the tint, faded.
QColor disabledColor(QColor tint)
{
    // An opaque tint becomes 30% alpha; a tint already at half alpha drops to 15%.
    tint.setAlphaF(tint.alphaF() * 0.3f);
    return tint;
}

// Defaults to a plain QToolButton; the back button gets the same setup through the template
// argument.
template <typename Button = QToolButton>
Button *makeButton(QWidget *parent)
{
    auto *button = new Button(parent);
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::NoFocus);
    button->setIconSize(iconSize);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}
} // namespace

NavigationBar::NavigationBar(QWidget *parent)
    : QWidget(parent)
    , m_grid(new QGridLayout(this))
    , m_backButton(makeButton<BackButton>(this))
    , m_left(new QHBoxLayout)
    , m_right(new QHBoxLayout)
    , m_titleLabel(new ElidingLabel(this))
    , m_largeTitleLabel(new ElidingLabel(this))
{
    setAttribute(Qt::WA_NoSystemBackground);
    m_grid->setContentsMargins(8, 0, 8, 0);
    m_grid->setSpacing(0);
    m_grid->setRowMinimumHeight(0, barHeight);

    auto *leftSide = new QHBoxLayout;
    leftSide->setSpacing(4);
    leftSide->addWidget(m_backButton);
    leftSide->addLayout(m_left);
    // The stretch keeps the left buttons against the left edge.
    leftSide->addStretch();
    m_right->setSpacing(4);
    // The first right item stands at the far right, the next ones inwards from it.
    m_right->setDirection(QBoxLayout::RightToLeft);
    auto *rightSide = new QHBoxLayout;
    // The stretch pushes the right buttons against the right edge.
    rightSide->addStretch();
    rightSide->addLayout(m_right);

    m_titleLabel->setAlignment(Qt::AlignCenter);
    QFont titleFont = font();
    titleFont.setPixelSize(17);
    titleFont.setBold(true);
    m_titleLabel->setFont(titleFont);
    // The large title reuses the bold font at 32 pixels; it starts hidden, and refresh decides
    // when it shows.
    titleFont.setPixelSize(32);
    m_largeTitleLabel->setFont(titleFont);
    m_largeTitleLabel->setContentsMargins(8, 0, 8, 8);
    m_largeTitleLabel->hide();

    m_grid->addLayout(leftSide, 0, 0);
    m_grid->addWidget(m_titleLabel, 0, 1);
    m_grid->addLayout(rightSide, 0, 2);
    m_grid->addWidget(m_largeTitleLabel, 1, 0, 1, 3);
    // Equal stretch on both side columns keeps the title column in the middle of the bar.
    m_grid->setColumnStretch(0, 1);
    m_grid->setColumnStretch(2, 1);

    m_backButton->hide();
    // The back button only emits backRequested; the owner decides what going back does.
    connect(m_backButton, &QToolButton::clicked, this, &NavigationBar::backRequested);
    // Colours are applied once here, so the labels and back button start with the default tint.
    applyColors();
}

void NavigationBar::setAppearance(const Appearance &appearance)
{
    m_appearance = appearance;
    applyColors();
    update();
}

void NavigationBar::setTintColor(const QColor &color)
{
    m_tintColor = color;
    refresh();
}

void NavigationBar::setPrefersLargeTitles(bool prefers)
{
    m_prefersLargeTitles = prefers;
    refresh();
    // The size hint depends on this preference, so the surrounding layout is told to ask for it
    // again.
    updateGeometry();
}

bool NavigationBar::showsLargeTitle() const
{
    // A null item never refuses, so the preference alone decides.
    return m_prefersLargeTitles
           && !(m_item && m_item->largeTitleDisplayMode() == NavigationItem::LargeTitleDisplayMode::Never);
}

void NavigationBar::setShadowHidden(bool hidden)
{
    m_shadowHidden = hidden;
    update();
}

void NavigationBar::showItem(NavigationItem *item, const QString &title, const QString &backTitle)
{
    // Signals are rewired only when the item changes; showing the same item again just updates the
    // titles, with no second connection.
    if (m_item != item) {
        if (m_item)
            disconnect(m_item, nullptr, this, nullptr);
        m_item = item;
        if (m_item)
            connect(m_item, &NavigationItem::changed, this, &NavigationBar::refresh);
    }
    m_title = title;
    m_backTitle = backTitle;
    refresh();
}

QString NavigationBar::title() const
{
    return m_title;
}

bool NavigationBar::isBackButtonShown() const
{
    return !m_backButton->isHidden();
}

void NavigationBar::fillSide(QHBoxLayout *side, const QList<BarButtonItem *> &items)
{
    // Old buttons are deleted together with their layout items; refresh has already cleared
    // m_buttons, so none of its entries points to them.
    while (QLayoutItem *entry = side->takeAt(0)) {
        delete entry->widget();
        delete entry;
    }
    for (BarButtonItem *item : items) {
        QToolButton *button = makeButton(this);
        // An item without an icon shows its title as text, bold for the Done style. An item with
        // an icon shows the icon and keeps its title as the accessible name.
        if (item->icon().isNull()) {
            button->setText(buttonText(item->title()));
            QFont buttonFont = button->font();
            buttonFont.setBold(item->style() == BarButtonItem::Style::Done);
            button->setFont(buttonFont);
        } else {
            QIcon icon = tintedIcon(item->icon(), m_tintColor, iconSize);
            // The disabled state gets its own faded pixmap, rendered at twice the icon size, so a
            // disabled icon fades the way disabled text does.
            icon.addPixmap(tintedIcon(item->icon(), disabledColor(m_tintColor), iconSize).pixmap(iconSize * 2),
                           QIcon::Disabled);
            button->setIcon(icon);
            button->setAccessibleName(item->title());
        }
        button->setEnabled(item->isEnabled());
        // The connection lasts as long as the button, which the next refresh deletes.
        connect(button, &QToolButton::clicked, item, &BarButtonItem::trigger);
        side->addWidget(button);
        m_buttons.insert(item, button);
    }
}

void NavigationBar::refresh()
{
    // A null back title hides the button, but an empty one still shows it; the item can hide it in
    // either case.
    const bool backShown = !m_backTitle.isNull() && !(m_item && m_item->hidesBackButton());
    m_backButton->setTitle(m_backTitle);
    m_backButton->setVisible(backShown);
    m_buttons.clear();
    fillSide(m_left, m_item ? m_item->leftBarButtonItems() : QList<BarButtonItem *>());
    fillSide(m_right, m_item ? m_item->rightBarButtonItems() : QList<BarButtonItem *>());

    QWidget *titleView = m_item ? m_item->titleView() : nullptr;
    // The old title view is only taken out of the grid and hidden, not deleted.
    if (m_titleView != titleView) {
        if (m_titleView) {
            m_grid->removeWidget(m_titleView);
            m_titleView->hide();
        }
        m_titleView = titleView;
        if (m_titleView) {
            m_grid->addWidget(m_titleView, 0, 1);
            m_titleView->show();
        }
    }
    m_titleLabel->setFullText(m_title);
    // The earlier visibility is kept so that geometry is invalidated only when the large title
    // appears or disappears.
    const bool largeTitleWasShown = !m_largeTitleLabel->isHidden();
    // A title view replaces both titles; otherwise exactly one of the small and large titles
    // shows.
    m_titleLabel->setVisible(!m_titleView && !showsLargeTitle());
    m_largeTitleLabel->setFullText(m_title);
    m_largeTitleLabel->setVisible(showsLargeTitle() && !m_titleView);
    if (largeTitleWasShown != !m_largeTitleLabel->isHidden())
        updateGeometry();
    // The buttons were just recreated without style sheets, so the colours are applied again.
    applyColors();
}

void NavigationBar::applyColors()
{
    // Colours are written as #AARRGGBB so a translucent tint keeps its alpha.
    const QString buttonStyle = QStringLiteral("QToolButton { border: none; background: transparent; color: %1; "
                                               "font-size: 17px; padding: 4px; } QToolButton:disabled { color: %2; }")
                                    .arg(m_tintColor.name(QColor::HexArgb),
                                         disabledColor(m_tintColor).name(QColor::HexArgb));
    m_backButton->setStyleSheet(buttonStyle);
    for (QHBoxLayout *side : {m_left, m_right}) {
        for (int i = 0; i < side->count(); ++i) {
            if (QWidget *button = side->itemAt(i)->widget())
                button->setStyleSheet(buttonStyle);
        }
    }
    const QString titleStyle = QStringLiteral("color: %1;").arg(m_appearance.titleColor.name(QColor::HexArgb));
    m_titleLabel->setStyleSheet(titleStyle);
    m_largeTitleLabel->setStyleSheet(titleStyle);
}

QSize NavigationBar::sizeHint() const
{
    // Room for the large title only while it shows: a title view takes its place in the bar.
    return {320, barHeight + (showsLargeTitle() && !m_titleView ? largeTitleHeight : 0)};
}

void NavigationBar::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Subclass placement runs after Qt's own resize handling.
    layoutSubviews();
}

void NavigationBar::moveEvent(QMoveEvent *event)
{
    QWidget::moveEvent(event);
    layoutSubviews();
}

void NavigationBar::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event)
    if (m_appearance.transparent)
        return;
    QPainter painter(this);
    painter.fillRect(rect(), m_appearance.backgroundColor);
    if (!m_shadowHidden)
        painter.fillRect(QRect(0, height() - 1, width(), 1), QColor(0, 0, 0, 60));
}

} // namespace platform
