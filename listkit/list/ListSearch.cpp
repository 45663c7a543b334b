/*
 * Keeps a list screen's search and cancel buttons and its lazily made search bar in step. begin
 * swaps search for cancel and fades the bar in as the title view; close fades it out and swaps the
 * buttons back once the fade ends. Taps on search or cancel only emit signals, and close runs when
 * the screen calls it.
 */
#include "listkit/list/ListSearch.h"

#include "platform/foundation/Strings.h"
#include "platform/ui/Animator.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/SearchBar.h"
#include "platform/ui/ViewController.h"

using namespace Qt::StringLiterals;

namespace {

platform::AnimationOptions fadeOptions()
{
    platform::AnimationOptions options;
    options.duration = 0.2;
    return options;
}

} // namespace

// The screen is the QObject parent, so this helper is destroyed with the screen.
ListSearch::ListSearch(platform::ViewController *screen)
    : QObject(screen)
    , m_screen(screen)
    , m_searchButton(new platform::BarButtonItem(platform::Strings::localized(u"search"_s)))
    , m_cancelButton(new platform::BarButtonItem(platform::Strings::localized(u"cancel"_s),
                                                 platform::BarButtonItem::Style::Plain, this))
{
    connect(m_searchButton, &platform::BarButtonItem::triggered, this, &ListSearch::begin);
    connect(m_cancelButton, &platform::BarButtonItem::triggered, this, &ListSearch::cancelRequested);
    // Replaces whatever right items the screen had; later swaps keep any other items in place.
    screen->navigationItem()->setRightBarButtonItems({m_searchButton});
    screen->navigationItem()->setTitleView(nullptr);
}

QString ListSearch::text() const
{
    return m_searchBar ? m_searchBar->text() : QString();
}

void ListSearch::makeSearchBar()
{
    // Made on the first search, not with the list: its field and icons cost start-up time.
    m_searchBar = new platform::SearchBar;
    m_searchBar->setParent(m_screen->view(), Qt::Widget);
    m_searchBar->hide();
    m_searchBar->setStyle(platform::SearchBar::Style::Minimal);
    m_searchBar->setTextFieldBackground(Qt::white);
    m_searchBar->setPlaceholder(platform::Strings::localized(u"search"_s));
    connect(m_searchBar, &platform::SearchBar::searchButtonClicked, this, &ListSearch::searchRequested);
    // Escape in the field cancels the search, as the bar's cancel button does.
    connect(m_searchBar, &platform::SearchBar::cancelButtonClicked, this, &ListSearch::cancelRequested);
}

void ListSearch::swapRightItem(platform::BarButtonItem *from, platform::BarButtonItem *to)
{
    // Other items of the bar (an audio list's play button) keep their places.
    QList<platform::BarButtonItem *> items = m_screen->navigationItem()->rightBarButtonItems();
    const qsizetype index = items.indexOf(from);
    // When from is not among the items, to is put first so it still appears.
    if (index < 0)
        items.prepend(to);
    else
        items[index] = to;
    m_screen->navigationItem()->setRightBarButtonItems(items);
}

void ListSearch::begin()
{
    if (!m_searchBar)
        makeSearchBar();
    m_searchBar->resignFirstResponder();
    // Stays disabled until close's fade has finished and the button is back in place.
    m_searchButton->setEnabled(false);
    swapRightItem(m_searchButton, m_cancelButton);
    m_searchBar->setAlpha(0);
    m_screen->navigationItem()->setTitleView(m_searchBar);
    m_searchBar->show();
    // The bar is a child of the screen's view and may be deleted before the fade ends; the guarded
    // pointer turns each later step into nothing.
    QPointer<platform::SearchBar> bar = m_searchBar;
    platform::Animator::animate(m_searchBar, fadeOptions(), [bar](double progress) {
        if (bar)
            bar->setAlpha(progress);
    });
    m_searchBar->becomeFirstResponder();
}

void ListSearch::close()
{
    // No bar means begin never ran, so there is nothing to fade and the buttons are as the
    // constructor left them.
    if (!m_searchBar)
        return;
    QPointer<platform::SearchBar> bar = m_searchBar;
    platform::Animator::animate(
        this, fadeOptions(),
        [bar](double progress) {
            if (bar)
                bar->setAlpha(1 - progress);
        },
        [this](bool) {
            m_screen->navigationItem()->setTitleView(nullptr);
            swapRightItem(m_cancelButton, m_searchButton);
            m_searchButton->setEnabled(true);
        });
}
