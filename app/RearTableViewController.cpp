/*
 * Runs the drawer menu from the configuration sections. The data-source methods read sections and
 * items through the bounds-checked helpers below, so a missing configuration or an out-of-range
 * index yields an empty menu or an unfilled row. A row tap always asks for the "showFeed" segue;
 * shouldPerformSegue decides from the entry's first tab whether to go ahead or open a "custom"
 * address instead, and prepareForSegue hands the selection to the new front screen, moves the
 * highlight and closes the drawer. Layout keeps a translucent strip behind the status bar and
 * centres the about button in the part of the menu the open drawer reveals.
 */
#include "app/RearTableViewController.h"

#include "app/AppDelegate.h"
#include "app/FrontNavigationController.h"
#include "app/RearViewCell.h"
#include "app/bars/AppColors.h"
#include "app/config/Config.h"
#include "app/config/ConfigSections.h"
#include "app/drawer/PVRevealViewController.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Resources.h"
#include "platform/foundation/Strings.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/OpenExternally.h"
#include "platform/ui/ScreenMetrics.h"
#include "platform/ui/Segue.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TintedIcon.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <limits>

using platform::IndexPath;

namespace {

// Minimum height of the footer that holds the about button.
constexpr int footerHeight = 80;
// Edge length of the square row icons, so each is drawn 24 by 24.
constexpr int iconSize = 24;

// Returns nullptr when there is no configuration yet or the index is out of range, so a stale
// index after the configuration changes gives an empty result rather than an out-of-range access.
const Section *sectionAt(int section)
{
    const auto &sections = configSections();
    if (!sections || section < 0 || section >= sections->size())
        return nullptr;
    return &sections->at(section);
}

// A section without an items list counts as having no items.
const Item *itemAt(const IndexPath &indexPath)
{
    const Section *section = sectionAt(indexPath.section);
    if (!section || !section->items || indexPath.item < 0 || indexPath.item >= section->items->size())
        return nullptr;
    return &section->items->at(indexPath.item);
}

// The first tab alone decides what a menu entry does.
std::optional<Tab> firstTab(const Item &item)
{
    if (!item.tabs || item.tabs->isEmpty())
        return std::nullopt;
    return item.tabs->first();
}

// HexArgb keeps the alpha channel in the style sheet colour, for example "#80ffffff", which the
// default name() format would drop.
QString colorName(const QColor &color)
{
    return color.name(QColor::HexArgb);
}

} // namespace

RearTableViewController::RearTableViewController(QObject *parent)
    : platform::TableViewController(parent)
{
}

void RearTableViewController::loadView()
{
    platform::TableViewController::loadView();
    // The cell factory has to be registered before cellForRow first dequeues a cell.
    tableView()->registerCell(RearViewCell::identifier, [] { return new RearViewCell; });
    // The footer and its button are laid out up front; loading decides whether they are used.
    m_footerView = new QWidget(tableView());
    // Stays hidden and detached until viewDidLoad installs it as the table footer, which happens
    // only when there is about text.
    m_footerView->hide();
    m_footerView->setMinimumHeight(footerHeight);
    m_aboutButton = new QPushButton(m_footerView);
    auto *layout = new QHBoxLayout(m_footerView);
    layout->addStretch();
    layout->addWidget(m_aboutButton);
    layout->addStretch();
    // A fixed size policy keeps the button at the size adjustSize gives it instead of stretching
    // across the footer.
    m_aboutButton->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void RearTableViewController::viewDidLoad()
{
    platform::TableViewController::viewDidLoad();
    if (platform::NavigationController *navigation = navigationController())
        navigation->setNavigationBarHidden(true);
    tableView()->setSeparatorStyle(platform::TableView::SeparatorStyle::None);
    // The drawer container's background shows through.
    tableView()->setBackgroundColor(Qt::transparent);
    // At start the first entry of the first section counts as the one in force, so that row gets
    // the highlight.
    m_selectedIndexPath = IndexPath{0, 0};
    // Without about text the button stays unstyled, unconnected and never installed.
    if (Config::aboutText().isEmpty())
        return;
    m_aboutButton->setText(platform::Strings::localized(QStringLiteral("about_button")));
    m_aboutButton->setStyleSheet(
        QStringLiteral("QPushButton { color: %1; background: transparent; border: 1px solid %1; border-radius: 15px;"
                       " min-height: 20px; padding: 4px 16px; }"
                       "QPushButton:pressed { color: %2; }")
            .arg(colorName(AppColors::drawerTextColor()), colorName(AppColors::drawerSecondaryTextColor())));
    m_aboutButton->adjustSize();
    // The dialog opens as the finger lands, not when it lifts.
    connect(m_aboutButton, &QPushButton::pressed, this, &RearTableViewController::launchAboutWithParamSender);
    tableView()->setTableFooterView(m_footerView);
}

void RearTableViewController::viewWillAppear(bool animated)
{
    platform::TableViewController::viewWillAppear(animated);
    // The configuration may have arrived (or changed) since the menu last showed.
    if (!configSections())
        platform::log(QStringLiteral("The menu has no configuration to show yet"));
    // Reloads even without a configuration; numberOfSections then answers zero and the menu is
    // empty.
    tableView()->reloadData();
}

void RearTableViewController::viewDidLayoutSubviews()
{
    platform::TableViewController::viewDidLayoutSubviews();
    // Recomputed on every layout because the table width and the reveal width can both change.
    centreAboutButtonInRevealedPart();
    // Rounds the status bar height to whole pixels, for example 20.4 becomes 20.
    const int height = qRound(platform::ScreenMetrics::statusBarHeight());
    const QRect frame(0, 0, view()->width(), height);
    // The entries start below the status bar, as on a phone's safe area.
    tableView()->setTopContentInset(height);
    // The strip is created only once; later layouts just refit its frame to the current width.
    if (m_statusBarBackground) {
        m_statusBarBackground->setGeometry(frame);
        return;
    }
    platform::NavigationController *navigation = navigationController();
    // The strip goes on the navigation controller's view when there is one, otherwise on the
    // menu's own view.
    QWidget *host = navigation ? navigation->view() : view();
    m_statusBarBackground = new QWidget(host);
    m_statusBarBackground->setGeometry(frame);
    m_statusBarBackground->setAutoFillBackground(true);
    QPalette palette = m_statusBarBackground->palette();
    // White at 20% opacity over the drawer background.
    palette.setColor(QPalette::Window, QColor::fromRgbF(1, 1, 1, 0.2f));
    m_statusBarBackground->setPalette(palette);
    // Taps pass through the strip to the rows beneath it.
    m_statusBarBackground->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Raised so it stays above the host's other children.
    m_statusBarBackground->raise();
    m_statusBarBackground->show();
}

void RearTableViewController::centreAboutButtonInRevealedPart()
{
    // The menu is as wide as the window, but the open drawer shows only its reveal width: the
    // button stands in the middle of what shows.
    PVRevealViewController *reveal = revealViewController(this);
    if (!reveal || !m_footerView)
        return;
    double revealWidth = 0;
    double overdraw = 0;
    reveal->_getRevealWidth(&revealWidth, &overdraw, 1);
    // For example, a 400-pixel table with a 260-pixel reveal width gets a 140-pixel right margin,
    // so the centred button sits in the middle of the 260 pixels that show; qMax keeps the margin
    // at zero when the reveal is wider than the table.
    const int hidden = qMax(0, tableView()->width() - qRound(revealWidth));
    m_footerView->layout()->setContentsMargins(0, 0, hidden, 0);
}

int RearTableViewController::numberOfSections(platform::TableView *)
{
    const auto &sections = configSections();
    return sections ? int(sections->size()) : 0;
}

int RearTableViewController::numberOfRows(platform::TableView *, int section)
{
    const Section *entry = sectionAt(section);
    return entry && entry->items ? int(entry->items->size()) : 0;
}

platform::TableViewCell *RearTableViewController::cellForRow(platform::TableView *tableView, const IndexPath &indexPath)
{
    platform::TableViewCell *cell = tableView->dequeueReusableCell(RearViewCell::identifier);
    const Item *item = itemAt(indexPath);
    // For an entry missing from the configuration, the dequeued cell is returned without a name or
    // an icon.
    if (!item)
        return cell;
    // An entry without a name shows empty text, and one without an icon shows none, because
    // prepareForReuse clears the image of a reused cell.
    cell->textLabel()->setText(item->name.value_or(QString()));
    // The packaged icons are single-colour shapes: drawn in the menu's text colour.
    if (item->icon)
        cell->setImage(platform::tintedIcon(platform::Resources::image(*item->icon), AppColors::drawerTextColor(),
                                            QSize(iconSize, iconSize)));
    return cell;
}

void RearTableViewController::willDisplayCell(platform::TableView *, platform::TableViewCell *cell,
                                              const IndexPath &indexPath)
{
    // The highlight follows m_selectedIndexPath rather than the table's own selection, so it
    // survives reloads; while m_selectedIndexPath is unset no row matches.
    cell->setBackgroundColor(indexPath == m_selectedIndexPath ? selectedRowColor() : QColor(Qt::transparent));
    cell->textLabel()->setAutoFillBackground(false);
}

QWidget *RearTableViewController::viewForHeader(platform::TableView *, int section)
{
    const Section *entry = sectionAt(section);
    auto *header = new QWidget;
    header->resize(320, 44);
    auto *label = new QLabel(header);
    label->setGeometry(15, 0, 300, 40);
    label->setTextFormat(Qt::PlainText);
    label->setForegroundRole(QPalette::WindowText);
    QFont font = label->font();
    font.setPixelSize(18);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, AppColors::drawerSecondaryTextColor());
    label->setPalette(palette);
    label->setText(entry ? entry->name.value_or(QString()) : QString());
    // Only the most recently built header is kept.
    m_headerView = header;
    return header;
}

qreal RearTableViewController::heightForHeader(platform::TableView *, int section)
{
    const Section *entry = sectionAt(section);
    const bool named = entry && entry->name && !entry->name->isEmpty();
    // The smallest positive height: zero would mean the default height, and an unnamed section
    // shows no header at all.
    return named ? sectionHeaderHeight : std::numeric_limits<double>::min();
}

void RearTableViewController::didSelectRow(platform::TableView *, const IndexPath &)
{
    // Every tap goes through the segue; shouldPerformSegue decides what the tap actually does.
    performSegue(showFeedSegue);
}

bool RearTableViewController::shouldPerformSegue(const QString &identifier, const QVariant &sender)
{
    // Segues other than "showFeed" are left to the base class.
    if (identifier != showFeedSegue)
        return platform::TableViewController::shouldPerformSegue(identifier, sender);
    const auto selected = tableView()->indexPathForSelectedRow();
    // With no selected row there is no item, and the segue is refused.
    const Item *item = selected ? itemAt(*selected) : nullptr;
    if (!item) {
        platform::log(QStringLiteral("The chosen menu entry is not in the configuration"));
        return false;
    }
    const std::optional<Tab> tab = firstTab(*item);
    if (!tab) {
        platform::log(
            platform::Strings::format(QStringLiteral("Menu entry without tabs: %@"), {item->name.value_or(QString())}));
        // An entry without tabs still gets a new front screen.
        return true;
    }
    // Any type other than "custom", compared case-insensitively, goes ahead, and that includes a
    // tab with no type, which compares as an empty string.
    if (tab->type.value_or(QString()).compare(QStringLiteral("custom"), Qt::CaseInsensitive) != 0)
        return true;
    if (tab->params && !tab->params->isEmpty()) {
        // Only http, https, mailto and tel addresses leave the app; the alert says when one did not.
        platform::openExternally(QUrl(tab->params->first(), QUrl::StrictMode), this);
    } else {
        platform::log(platform::Strings::format(QStringLiteral("Custom menu entry without an address: %@"),
                                                {item->name.value_or(QString())}));
    }
    // The row loses its selection and takes back the highlight of the entry in force.
    tableView()->reloadRows({*selected});
    return false;
}

void RearTableViewController::prepareForSegue(platform::Segue &segue, const QVariant &sender)
{
    platform::TableViewController::prepareForSegue(segue, sender);
    // The interstitial check runs before any segue, not only "showFeed".
    if (AppDelegate *app = AppDelegate::shared())
        app->showInterstitialIfDue();
    if (segue.identifier() != showFeedSegue)
        return;
    const auto selected = tableView()->indexPathForSelectedRow();
    // The new front screen is told which entry it stands for.
    if (auto *front = qobject_cast<FrontNavigationController *>(segue.destination()))
        front->selectedIndexPath = selected;
    const auto old = m_selectedIndexPath;
    m_selectedIndexPath = selected;
    // Toggles the drawer once the choice is made.
    if (PVRevealViewController *reveal = revealViewController(this))
        reveal->revealToggle();
    QList<IndexPath> changed;
    if (old)
        changed << *old;
    if (selected)
        changed << *selected;
    // Both the previous and the new row are reloaded so willDisplayCell repaints the highlight;
    // for example, moving from (0,0) to (1,2) reloads both rows.
    tableView()->reloadRows(changed);
}

void RearTableViewController::launchAboutWithParamSender()
{
    // Deferred to the next event-loop turn, so the dialog appears after the press has been
    // handled.
    QTimer::singleShot(0, this, [this] {
        auto *alert = new platform::AlertController(platform::Strings::localized(QStringLiteral("about_dialog_title")),
                                                    Config::aboutText());
        // A dismiss-only action with no handler.
        alert->addAction({platform::Strings::localized(QStringLiteral("ok")), {}, {}});
        alert->addAction({platform::Strings::localized(QStringLiteral("about_open")),
                          {},
                          [self = QPointer<RearTableViewController>(this)] {
                              platform::openExternally(QUrl(Config::contactPageUrl(), QUrl::StrictMode), self);
                          }});
        present(alert, true);
    });
}
