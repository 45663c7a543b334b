#pragma once

#include "platform/ui/SearchBar.h"

#include <QObject>
#include <QPointer>
#include <QString>

namespace platform {
class BarButtonItem;
class ViewController;
} // namespace platform

// The search of a list screen's navigation bar. A search button sits on the right; tapping it
// (begin) swaps it for a cancel button and fades a search bar in as the title view; close fades the
// bar out and brings the search button back. The screen decides what searching and cancelling
// load: the bar's search key emits searchRequested, its cancel button, Escape in its field and the
// cancel bar button emit cancelRequested.
class ListSearch : public QObject
{
    Q_OBJECT

public:
    // Puts the search button into screen's navigation bar.
    explicit ListSearch(platform::ViewController *screen);

    platform::BarButtonItem *searchButton() const { return m_searchButton; }
    platform::BarButtonItem *cancelButton() const { return m_cancelButton; }
    // None until the first search.
    platform::SearchBar *searchBar() const { return m_searchBar; }
    // The bar's text: empty before the first search.
    QString text() const;

    void begin();
    void close();

Q_SIGNALS:
    void searchRequested();
    void cancelRequested();

private:
    void makeSearchBar();
    void swapRightItem(platform::BarButtonItem *from, platform::BarButtonItem *to);

    platform::ViewController *m_screen;
    platform::BarButtonItem *m_searchButton;
    platform::BarButtonItem *m_cancelButton;
    QPointer<platform::SearchBar> m_searchBar;
};
