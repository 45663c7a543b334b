/*
 * A sheet over a dimmed backdrop that previews the items as plain text and offers a button for
 * each accepted activity, then copy, open in browser, and cancel. Open in browser appears only for
 * a single web address. The constructor takes every non-null activity as its child and keeps only
 * those whose canPerform accepts the items. Every choice dismisses the sheet first. After that an
 * activity is prepared and performed, while the browser is opened only from the dismissal's
 * completion.
 */
#include "platform/ui/ActivitySheet.h"

#include "platform/foundation/Strings.h"
#include "platform/foundation/UrlPolicy.h"
#include "platform/ui/OpenExternally.h"
#include "platform/ui/OverlayKeys.h"
#include "platform/ui/PresentationHook.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace platform {

namespace {
// The shared look of every sheet button, at least 44 pixels high.
QPushButton *sheetButton(const QString &title, const QIcon &icon, QWidget *parent)
{
    auto *button = new QPushButton(icon, title, parent);
    button->setMinimumHeight(44);
    button->setStyleSheet(QStringLiteral("QPushButton{background:white;border:none;border-radius:10px;"
                                         "font-size:16px;color:#007aff;padding:0 12px;}"));
    return button;
}

QUrl webAddress(const QStringList &items)
{
    // Only a lone item can be opened; none or two or more give an empty address.
    if (items.size() != 1)
        return {};
    // Parsed strictly, then judged by UrlPolicy. Anything refused gives an empty address, which
    // hides the browser button.
    const QUrl url(items.first(), QUrl::StrictMode);
    return UrlPolicy::isWebUrl(url) ? url : QUrl();
}
} // namespace

ActivitySheet::ActivitySheet(QStringList items, const QList<Activity *> &activities, QObject *parent)
    : ViewController(parent)
    , m_items(std::move(items))
{
    for (Activity *activity : activities) {
        if (!activity)
            continue;
        // Every non-null activity becomes the sheet's child, even one that canPerform rejects, so
        // it is deleted along with the sheet.
        activity->setParent(this);
        if (activity->canPerform(m_items))
            m_activities.append(activity);
    }
}

void ActivitySheet::loadView()
{
    auto *backdrop = new QWidget;
    backdrop->setObjectName(QStringLiteral("activitySheetBackdrop"));
    backdrop->setAttribute(Qt::WA_StyledBackground);
    backdrop->setStyleSheet(QStringLiteral("#activitySheetBackdrop{background:rgba(0,0,0,110);}"));
    auto *outer = new QVBoxLayout(backdrop);
    outer->setContentsMargins(8, 8, 8, 8);
    outer->addStretch();

    auto *panel = new QWidget(backdrop);
    panel->setObjectName(QStringLiteral("activitySheetPanel"));
    panel->setAttribute(Qt::WA_StyledBackground);
    panel->setStyleSheet(QStringLiteral("#activitySheetPanel{background:#f2f2f7;border-radius:14px;}"));
    auto *layout = new QVBoxLayout(panel);
    layout->setContentsMargins(12, 12, 12, 12);
    layout->setSpacing(8);

    auto *preview = new QLabel(m_items.join(u'\n'), panel);
    // Plain text, so items are never taken as rich-text markup.
    preview->setTextFormat(Qt::PlainText);
    preview->setWordWrap(true);
    preview->setStyleSheet(QStringLiteral("color:#3c3c43;font-size:13px;"));
    layout->addWidget(preview);

    for (Activity *activity : m_activities) {
        QPushButton *button = sheetButton(activity->activityTitle(), activity->activityImage(), panel);
        // The activity is captured as a raw pointer, and choose checks that it is still one of the
        // sheet's offered activities.
        connect(button, &QPushButton::clicked, this, [this, activity] { choose(activity); });
        layout->addWidget(button);
    }
    QPushButton *copy = sheetButton(Strings::localized(QStringLiteral("share_copy")), {}, panel);
    connect(copy, &QPushButton::clicked, this, &ActivitySheet::copyItems);
    layout->addWidget(copy);
    // The button is offered only when openInBrowser would have a web address to hand on.
    if (!webAddress(m_items).isEmpty()) {
        QPushButton *open = sheetButton(Strings::localized(QStringLiteral("share_open_in_browser")), {}, panel);
        connect(open, &QPushButton::clicked, this, &ActivitySheet::openInBrowser);
        layout->addWidget(open);
    }
    QPushButton *cancel = sheetButton(Strings::localized(QStringLiteral("cancel")), {}, panel);
    const auto close = [this] { dismiss(true); };
    connect(cancel, &QPushButton::clicked, this, close);
    // A back key on the backdrop acts like the cancel button.
    connect(OverlayKeys::backKeys(backdrop), &OverlayKeys::pressed, this, close);
    layout->addWidget(cancel);

    outer->addWidget(panel);
    setView(backdrop);
}

void ActivitySheet::choose(Activity *activity)
{
    if (!activity || !m_activities.contains(activity))
        return;
    // Dismissed before prepare and perform, so whatever the activity shows comes after the sheet
    // is gone.
    dismiss(true);
    activity->prepare(m_items);
    activity->perform();
}

void ActivitySheet::copyItems()
{
    QApplication::clipboard()->setText(m_items.join(u'\n'));
    dismiss(true);
}

void ActivitySheet::openInBrowser()
{
    // The sheet goes first, so that its presenter is free to say when no browser took the page.
    const QPointer<ViewController> source = presentingViewController();
    // The presenter is taken now, before dismissal, and held as a QPointer, so openExternally gets
    // null if it has gone by then. The address is worked out again from the items.
    dismiss(true, [source, address = webAddress(m_items)] { openExternally(address, source); });
}

void ActivitySheet::present(ViewController *source, ActivitySheet *sheet)
{
    PresentationHook<ActivitySheet>::present(source, sheet);
}

} // namespace platform
