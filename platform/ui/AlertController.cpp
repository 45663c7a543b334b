/*
 * Builds an alert's widgets only when its view is loaded, from the title, message, field texts and
 * actions stored before then. Buttons, key presses and triggerAction all end in choose, which lets
 * only the first choice through and hands that action's handler to dismiss. Key presses come from
 * OverlayKeys filtered by isAlertKey, and answerKey maps them to an action through actionFor.
 * Field texts live in m_fieldTexts until the fields exist, after which the live QLineEdits are
 * read and written through QPointer. One observer, shared by every alert, is called from
 * viewDidLoad.
 */
#include "platform/ui/AlertController.h"

#include "platform/ui/OverlayKeys.h"

#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace platform {

namespace {
// A function-local static, so every alert shares one observer; while it is empty, viewDidLoad
// calls nothing.
AlertController::Observer &observer()
{
    static AlertController::Observer presentationObserver;
    return presentationObserver;
}

QString buttonStyle(AlertController::Action::Style style)
{
    // Destructive actions get their own text colour and every other style shares one; only Cancel
    // is bold.
    const char *color = style == AlertController::Action::Style::Destructive ? "#ff3b30" : "#007aff";
    const char *weight = style == AlertController::Action::Style::Cancel ? "bold" : "normal";
    return QStringLiteral("QPushButton { border: none; border-top: 1px solid #d1d1d6; background: transparent; "
                          "color: %1; font-size: 17px; font-weight: %2; padding: 11px; }"
                          "QPushButton:pressed { background: #e5e5ea; }")
        .arg(QLatin1String(color), QLatin1String(weight));
}

// The filter OverlayKeys is given, so only these three keys ever reach answerKey.
bool isAlertKey(const QKeyEvent *event)
{
    return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Escape;
}
} // namespace

AlertController::AlertController(const QString &title, const QString &message, Style style, QObject *parent)
    : ViewController(parent)
    , m_message(message)
    , m_style(style)
{
    setTitle(title);
}

void AlertController::addAction(const Action &action)
{
    m_actions.append(action);
}

QStringList AlertController::actionTitles() const
{
    QStringList titles;
    for (const Action &action : m_actions)
        titles.append(action.title);
    return titles;
}

bool AlertController::triggerAction(const QString &title)
{
    // indexOf finds the first match, so with duplicate titles a later action cannot be triggered
    // by title.
    const auto index = actionTitles().indexOf(title);
    if (index < 0)
        return false;
    // Goes through choose, so after an earlier choice this still returns true but runs nothing.
    choose(int(index));
    return true;
}

void AlertController::addTextField(const QString &text)
{
    m_fieldTexts.append(text);
}

QStringList AlertController::textFieldTexts() const
{
    // Before loadView m_fields is empty and the stored texts come back unchanged; afterwards each
    // live field overrides its entry, and a destroyed field (null QPointer) falls back to the
    // stored text.
    QStringList texts = m_fieldTexts;
    for (int i = 0; i < m_fields.size(); ++i) {
        if (m_fields.at(i))
            texts[i] = m_fields.at(i)->text();
    }
    return texts;
}

void AlertController::setTextFieldText(int index, const QString &text)
{
    if (index < 0 || index >= m_fieldTexts.size())
        return;
    m_fieldTexts[index] = text;
    // The stored text is updated first so that a view loaded later starts from it; m_fields may
    // still be shorter than m_fieldTexts.
    if (index < m_fields.size() && m_fields.at(index))
        m_fields.at(index)->setText(text);
}

void AlertController::setPresentationObserver(Observer presentationObserver)
{
    observer() = std::move(presentationObserver);
}

int AlertController::actionFor(Action::Style style) const
{
    for (int i = 0; i < m_actions.size(); ++i) {
        if (m_actions.at(i).style == style)
            return i;
    }
    // Example: with only a Default "OK", Escape finds no Cancel and gets 0, so it chooses OK; with
    // a Destructive "Delete" and a Default "Keep", Escape gets -1 and does nothing.
    return m_actions.size() == 1 ? 0 : -1;
}

void AlertController::answerKey(int key)
{
    const int index = actionFor(key == Qt::Key_Escape ? Action::Style::Cancel : Action::Style::Default);
    if (index >= 0)
        choose(index);
}

void AlertController::choose(int index)
{
    // Latches, so a click and a key arriving while the alert is being dismissed run the handler
    // once.
    if (m_chosen)
        return;
    m_chosen = true;
    dismiss(true, m_actions.at(index).handler);
}

void AlertController::loadView()
{
    auto *overlay = new QWidget;
    // The keys are the alert's, from its text fields too; none reach the screens beneath.
    connect(new OverlayKeys(overlay, isAlertKey), &OverlayKeys::pressed, this, &AlertController::answerKey);
    overlay->setObjectName(QStringLiteral("alertOverlay"));
    overlay->setAttribute(Qt::WA_StyledBackground);
    overlay->setStyleSheet(QStringLiteral("#alertOverlay { background: rgba(0, 0, 0, 100); }"));
    auto *outer = new QVBoxLayout(overlay);
    outer->setContentsMargins(8, 8, 8, 8);

    auto *card = new QFrame(overlay);
    card->setObjectName(QStringLiteral("alertCard"));
    card->setStyleSheet(QStringLiteral("#alertCard { background: #f2f2f7; border-radius: 13px; }"));
    auto *column = new QVBoxLayout(card);
    column->setContentsMargins(0, 16, 0, 0);
    column->setSpacing(4);
    // Title first, then message; an empty one is skipped so it leaves no blank row.
    for (const auto &[text, pixelSize, bold] : {std::tuple{title(), 17, true}, std::tuple{m_message, 13, false}}) {
        if (text.isEmpty())
            continue;
        auto *label = new QLabel(text, card);
        label->setTextFormat(Qt::PlainText);
        label->setWordWrap(true);
        label->setAlignment(Qt::AlignCenter);
        label->setContentsMargins(16, 0, 16, 0);
        QFont font = label->font();
        font.setPixelSize(pixelSize);
        font.setBold(bold);
        label->setFont(font);
        column->addWidget(label);
    }
    for (const QString &text : m_fieldTexts) {
        auto *field = new QLineEdit(text, card);
        field->setStyleSheet(QStringLiteral("QLineEdit { margin: 4px 16px; padding: 5px; border: 1px solid #c7c7cc; "
                                            "border-radius: 5px; background: white; font-size: 13px; }"));
        column->addWidget(field);
        // Appended in m_fieldTexts order, which textFieldTexts and setTextFieldText rely on by
        // index.
        m_fields.append(field);
    }
    if (!m_fields.isEmpty())
        overlay->setFocusProxy(m_fields.first());
    column->addSpacing(12);
    for (int i = 0; i < m_actions.size(); ++i) {
        auto *button = new QPushButton(m_actions.at(i).title, card);
        button->setStyleSheet(buttonStyle(m_actions.at(i).style));
        // A button never takes focus, so focus stays with the first text field that the overlay
        // proxies to.
        button->setFocusPolicy(Qt::NoFocus);
        // The index is captured by value; actions added after loadView get no button.
        connect(button, &QPushButton::clicked, this, [this, i] { choose(i); });
        column->addWidget(button);
    }

    // The alert is a 270-pixel card centred both ways; the action sheet gets a stretch above it,
    // which pushes it to the foot at full width less the margins.
    if (m_style == Style::Alert) {
        card->setFixedWidth(270);
        // Centred by stretches, not by alignment, so that wrapped text gets the height it needs.
        auto *row = new QHBoxLayout;
        row->addStretch();
        row->addWidget(card);
        row->addStretch();
        outer->addStretch();
        outer->addLayout(row);
        outer->addStretch();
    } else {
        outer->addStretch();
        outer->addWidget(card);
    }
    setView(overlay);
}

void AlertController::viewDidLoad()
{
    // An alert's view is made when it is presented, so this is the moment it appears.
    if (observer())
        observer()(this);
}

} // namespace platform
