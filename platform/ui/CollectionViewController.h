#pragma once

#include "platform/ui/CollectionView.h"
#include "platform/ui/CollectionViewDataSource.h"
#include "platform/ui/CollectionViewDelegate.h"
#include "platform/ui/ViewController.h"

namespace platform {

// A screen whose view is a collection view, acting as its data source and delegate.
class CollectionViewController : public ViewController, public CollectionViewDataSource, public CollectionViewDelegate
{
    Q_OBJECT

public:
    explicit CollectionViewController(QObject *parent = nullptr);
    ~CollectionViewController() override;

    // Loads the view when needed.
    CollectionView *collectionView();

    int numberOfItemsInSection(CollectionView *view, int section) override;
    CollectionViewCell *cellForItemAt(CollectionView *view, const IndexPath &indexPath) override;

protected:
    void loadView() override;

private:
    QPointer<CollectionView> m_collectionView;
};

} // namespace platform
