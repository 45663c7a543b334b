#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QWidget>

namespace platform {

class BarButtonItem;

// What the navigation bar shows for one screen: its buttons on either side, an optional view in
// place of the title, and whether the back button is hidden. The title is the screen's own.
// Items set here become children of the navigation item.
class NavigationItem : public QObject
{
    Q_OBJECT

public:
    explicit NavigationItem(QObject *parent = nullptr);

    QList<BarButtonItem *> leftBarButtonItems() const { return m_left; }
    QList<BarButtonItem *> rightBarButtonItems() const { return m_right; }
    BarButtonItem *leftBarButtonItem() const { return m_left.value(0); }
    BarButtonItem *rightBarButtonItem() const { return m_right.value(0); }
    void setLeftBarButtonItems(const QList<BarButtonItem *> &items);
    void setRightBarButtonItems(const QList<BarButtonItem *> &items);
    void setLeftBarButtonItem(BarButtonItem *item);
    void setRightBarButtonItem(BarButtonItem *item);

    // Shown instead of the title; the bar takes the widget while this item is on top.
    QWidget *titleView() const { return m_titleView; }
    void setTitleView(QWidget *view);

    bool hidesBackButton() const { return m_hidesBackButton; }
    void setHidesBackButton(bool hides);

    // Whether this screen shows the large title of a bar that prefers them (detail screens don't).
    enum class LargeTitleDisplayMode { Automatic, Never };
    LargeTitleDisplayMode largeTitleDisplayMode() const { return m_largeTitleDisplayMode; }
    void setLargeTitleDisplayMode(LargeTitleDisplayMode mode);

Q_SIGNALS:
    void changed();

private:
    void adopt(const QList<BarButtonItem *> &items);

    QList<BarButtonItem *> m_left;
    QList<BarButtonItem *> m_right;
    QPointer<QWidget> m_titleView;
    bool m_hidesBackButton = false;
    LargeTitleDisplayMode m_largeTitleDisplayMode = LargeTitleDisplayMode::Automatic;
};

} // namespace platform
