#pragma once

#include "platform/ui/SearchBar.h"

#include <QObject>
#include <QPointer>
#include <optional>

namespace platform {
class BarButtonItem;
class NavigationItem;
class ViewController;
} // namespace platform

// The search of a list screen's navigation bar and the query it sets. A search button opens a
// search field in place of the title (fading in) and becomes a cancel button; the keyboard's search
// key makes the field's text the query; cancel fades the field out, brings the search button back
// and drops the query. Other items of the bar keep their places. The screen starts its list over
// on queryChanged.
class ListSearch : public QObject
{
    Q_OBJECT

public:
    // Puts the search button on screen's bar, as its right items, and clears the title view.
    explicit ListSearch(platform::ViewController *screen);

    platform::BarButtonItem *searchButton() const { return m_searchButton; }
    platform::BarButtonItem *cancelButton() const { return m_cancelButton; }
    // Made on the first open.
    platform::SearchBar *searchBar() const { return m_searchBar; }
    // The text searched for; none while not searching.
    std::optional<QString> query() const { return m_query; }

    // The search button's action: the field takes the title's place and the keyboard.
    void open();
    // The keyboard's search key: the field's text becomes the query.
    void search();
    // The cancel button, or Escape in the field: the field fades out and the query goes.
    void cancel();

Q_SIGNALS:
    void queryChanged();

private:
    void makeSearchBar();
    // The field fades out; the search button comes back when it has gone.
    void fadeOut();
    void swapRightItem(platform::BarButtonItem *from, platform::BarButtonItem *to);

    platform::ViewController *m_screen;
    platform::BarButtonItem *m_searchButton;
    platform::BarButtonItem *m_cancelButton;
    QPointer<platform::SearchBar> m_searchBar;
    std::optional<QString> m_query;
};
