/*
 * Keeps a list screen's right bar items and title view in step with its search. The constructor
 * installs the search button. open() builds the search bar on first use, fades it in as the title
 * and swaps in a cancel button. close() fades the bar out and restores the search button once the
 * fade ends. Search and cancel presses reach the screen only through the two signals.
 */
#include "articles/BarSearch.h"

#include "platform/foundation/Strings.h"
#include "platform/ui/Animator.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/SearchBar.h"
#include "platform/ui/ViewController.h"

using namespace Qt::StringLiterals;

namespace {

// Seconds, used for both the fade in and the fade out.
constexpr double searchFadeDuration = 0.2;

platform::AnimationOptions fadeOptions()
{
    platform::AnimationOptions options;
    options.duration = searchFadeDuration;
    return options;
}

} // namespace

// A child of the screen, so it lives as long as the screen does.
BarSearch::BarSearch(platform::ViewController *screen, const QList<platform::BarButtonItem *> &outerItems)
    : QObject(screen)
    , m_screen(screen)
    , m_outerItems(outerItems)
    , m_searchButton(new platform::BarButtonItem(platform::Strings::localized(u"search"_s)))
    , m_cancelButton(new platform::BarButtonItem(platform::Strings::localized(u"cancel"_s)))
{
    connect(m_searchButton, &platform::BarButtonItem::triggered, this, &BarSearch::open);
    // The cancel button stays off the bar until a search opens; parenting it here keeps it owned
    // in the meantime.
    m_cancelButton->setParent(this);
    connect(m_cancelButton, &platform::BarButtonItem::triggered, this, &BarSearch::cancelRequested);
    setRightItems(m_searchButton);
    // Starts with no title view, so the screen's own title shows until a search opens.
    m_screen->navigationItem()->setTitleView(nullptr);
}

QString BarSearch::text() const
{
    return m_searchBar ? m_searchBar->text() : QString();
}

void BarSearch::setRightItems(platform::BarButtonItem *button)
{
    // The given button comes first and outerItems follow, so the screen's own buttons stay
    // outermost.
    m_screen->navigationItem()->setRightBarButtonItems(QList<platform::BarButtonItem *>{button} + m_outerItems);
}

void BarSearch::makeSearchBar()
{
    // Made on the first search, not with the list: its field and icons cost start-up time.
    m_searchBar = new platform::SearchBar;
    // Parented to the screen's view and hidden until open() puts it in the title.
    m_searchBar->setParent(m_screen->view(), Qt::Widget);
    m_searchBar->hide();
    m_searchBar->setStyle(platform::SearchBar::Style::Minimal);
    m_searchBar->setTextFieldBackground(Qt::white);
    m_searchBar->setPlaceholder(platform::Strings::localized(u"search"_s));
    connect(m_searchBar, &platform::SearchBar::searchButtonClicked, this, &BarSearch::searchRequested);
    // Escape in the field cancels the search, as the bar's cancel button does.
    connect(m_searchBar, &platform::SearchBar::cancelButtonClicked, this, &BarSearch::cancelRequested);
}

void BarSearch::open()
{
    if (!m_searchBar)
        makeSearchBar();
    m_searchBar->resignFirstResponder();
    // Disabled while the search is open; it is enabled again only when the close fade has
    // finished.
    m_searchButton->setEnabled(false);
    setRightItems(m_cancelButton);
    m_searchBar->setAlpha(0);
    m_screen->navigationItem()->setTitleView(m_searchBar);
    m_searchBar->show();
    // The animation step checks a guarded pointer, since the bar can be destroyed with the
    // screen's view before the fade ends.
    QPointer<platform::SearchBar> bar = m_searchBar;
    platform::Animator::animate(m_searchBar, fadeOptions(), [bar](double progress) {
        if (bar)
            bar->setAlpha(progress);
    });
    m_searchBar->becomeFirstResponder();
}

void BarSearch::close()
{
    // Closing before any search was ever opened changes nothing.
    if (!m_searchBar)
        return;
    QPointer<platform::SearchBar> bar = m_searchBar;
    // This fade is tied to this object rather than to the bar. The completion restores the title
    // and buttons whether or not the bar still exists.
    platform::Animator::animate(
        this, fadeOptions(),
        [bar](double progress) {
            if (bar)
                bar->setAlpha(1 - progress);
        },
        [this](bool) {
            m_screen->navigationItem()->setTitleView(nullptr);
            setRightItems(m_searchButton);
            m_searchButton->setEnabled(true);
        });
}
