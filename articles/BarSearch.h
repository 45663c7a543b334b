#pragma once

#include "platform/ui/SearchBar.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

namespace platform {
class BarButtonItem;
class ViewController;
} // namespace platform

// The search of a list screen's navigation bar: a search button that fades a search bar in as the
// title and swaps itself for a cancel button, and a cancel that fades the bar out and brings the
// search button back. Buttons the screen keeps beside them stay outermost.
class BarSearch : public QObject
{
    Q_OBJECT

public:
    // Sets the screen's right items to the search button followed by outerItems.
    BarSearch(platform::ViewController *screen, const QList<platform::BarButtonItem *> &outerItems = {});

    platform::BarButtonItem *searchButton() const { return m_searchButton; }
    platform::BarButtonItem *cancelButton() const { return m_cancelButton; }
    platform::SearchBar *searchBar() const { return m_searchBar; }
    // The bar's text; empty when no bar was made.
    QString text() const;

    void open();
    // Fades the bar out; the search button returns when the fade ends.
    void close();

Q_SIGNALS:
    void searchRequested();
    void cancelRequested();

private:
    void makeSearchBar();
    void setRightItems(platform::BarButtonItem *button);

    platform::ViewController *m_screen;
    QList<platform::BarButtonItem *> m_outerItems;
    platform::BarButtonItem *m_searchButton;
    platform::BarButtonItem *m_cancelButton;
    QPointer<platform::SearchBar> m_searchBar;
};
