/*
 * Holds what the bar shows for one screen: button lists on either side, a title view, the
 * back-button flag and the large-title mode. Every setter stores its value and emits changed, so a
 * listener re-reads the whole item. Button lists drop null entries, and each button is reparented
 * to this item, which forwards that button's changed.
 */
#include "platform/ui/NavigationItem.h"

#include "platform/ui/BarButtonItem.h"

namespace platform {

NavigationItem::NavigationItem(QObject *parent)
    : QObject(parent)
{
}

void NavigationItem::adopt(const QList<BarButtonItem *> &items)
{
    for (BarButtonItem *item : items) {
        if (!item)
            continue;
        item->setParent(this);
        // UniqueConnection keeps a button that is set again from being connected twice, so one
        // change of it emits changed once.
        connect(item, &BarButtonItem::changed, this, &NavigationItem::changed, Qt::UniqueConnection);
    }
}

void NavigationItem::setLeftBarButtonItems(const QList<BarButtonItem *> &items)
{
    m_left = items;
    m_left.removeAll(nullptr);
    adopt(m_left);
    Q_EMIT changed();
}

void NavigationItem::setRightBarButtonItems(const QList<BarButtonItem *> &items)
{
    m_right = items;
    m_right.removeAll(nullptr);
    adopt(m_right);
    Q_EMIT changed();
}

void NavigationItem::setLeftBarButtonItem(BarButtonItem *item)
{
    // A null item leaves an empty list once nulls are removed, so passing null clears that side.
    setLeftBarButtonItems({item});
}

void NavigationItem::setRightBarButtonItem(BarButtonItem *item)
{
    setRightBarButtonItems({item});
}

void NavigationItem::setTitleView(QWidget *view)
{
    m_titleView = view;
    Q_EMIT changed();
}

void NavigationItem::setHidesBackButton(bool hides)
{
    m_hidesBackButton = hides;
    Q_EMIT changed();
}

void NavigationItem::setLargeTitleDisplayMode(LargeTitleDisplayMode mode)
{
    m_largeTitleDisplayMode = mode;
    Q_EMIT changed();
}

} // namespace platform
