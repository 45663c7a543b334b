/*
 * Makes a screen whose view is a collection view bound to the screen as data source and delegate;
 * the view is made on first use, and the defaults show an empty list until a subclass supplies
 * counts and cells.
 */
#include "platform/ui/CollectionViewController.h"

namespace platform {

CollectionViewController::CollectionViewController(QObject *parent)
    : ViewController(parent)
{
}

CollectionViewController::~CollectionViewController()
{
    // The view may outlive this screen inside a parent widget; it must not call back into it.
    if (m_collectionView) {
        m_collectionView->setDelegate(nullptr);
        m_collectionView->setDataSource(nullptr);
    }
}

CollectionView *CollectionViewController::collectionView()
{
    // Creates the view on first use, so the pointer is set before it is returned.
    loadViewIfNeeded();
    return m_collectionView;
}

void CollectionViewController::loadView()
{
    m_collectionView = new CollectionView;
    m_collectionView->setDelegate(this);
    // Setting the data source reloads, so the view's first pass asks this controller for counts.
    m_collectionView->setDataSource(this);
    setView(m_collectionView);
}

int CollectionViewController::numberOfItemsInSection(CollectionView *view, int section)
{
    Q_UNUSED(view)
    Q_UNUSED(section)
    return 0;
}

CollectionViewCell *CollectionViewController::cellForItemAt(CollectionView *view, const IndexPath &indexPath)
{
    Q_UNUSED(view)
    Q_UNUSED(indexPath)
    return nullptr;
}

} // namespace platform
