#pragma once

#include "listkit/cells/PostCellLarge.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/CollectionViewDataSource.h"
#include "platform/ui/CollectionViewDelegate.h"

#include <QList>
#include <QString>
#include <functional>
#include <memory>

// What a detail screen's strip of related records shows, one cell a record, by default a "PostCell"
// (PostCellLarge): its items are 20 points less high than the strip and as wide as their height
// divided by heightToWidth. Choosing one calls chosen, with which the screen opens it.
template <typename Record>
class RelatedStrip : public platform::CollectionViewDataSource, public platform::CollectionViewDelegate
{
public:
    // How a "PostCell" takes its record (PostCell::setPost, PostCell::setVideo).
    using Fill = void (PostCell::*)(std::shared_ptr<Record>);
    // How a cell of another kind takes its record; the cell may be of another class than expected.
    using FillCell = std::function<void(platform::CollectionViewCell *cell, const std::shared_ptr<Record> &record)>;

    RelatedStrip(Fill fill, double heightToWidth)
        : RelatedStrip(
            PostCellLarge::identifier,
            [fill](platform::CollectionViewCell *cell, const std::shared_ptr<Record> &record) {
                if (auto *large = qobject_cast<PostCellLarge *>(cell))
                    (large->*fill)(record);
            },
            heightToWidth)
    {
    }

    RelatedStrip(QString cellIdentifier, FillCell fill, double heightToWidth)
        : m_cellIdentifier(std::move(cellIdentifier))
        , m_fill(std::move(fill))
        , m_heightToWidth(heightToWidth)
    {
    }

    QList<std::shared_ptr<Record>> items;
    std::function<void()> chosen;

    // The record first selected in the strip, or none.
    std::shared_ptr<Record> selectedItem(const platform::CollectionView *strip) const
    {
        const QList<platform::IndexPath> selected = strip->indexPathsForSelectedItems();
        return selected.isEmpty() ? nullptr : items.value(selected.first().item);
    }

    int numberOfItemsInSection(platform::CollectionView *view, int section) override
    {
        Q_UNUSED(view)
        Q_UNUSED(section)
        return int(items.size());
    }

    platform::CollectionViewCell *cellForItemAt(platform::CollectionView *view,
                                                const platform::IndexPath &indexPath) override
    {
        platform::CollectionViewCell *cell = view->dequeueReusableCell(m_cellIdentifier, indexPath);
        m_fill(cell, items.value(indexPath.item));
        return cell;
    }

    std::optional<QSize> sizeForItemAt(platform::CollectionView *view, const platform::IndexPath &indexPath) override
    {
        Q_UNUSED(indexPath)
        const int height = qMax(0, view->height() - 20);
        return QSize(int(height / m_heightToWidth), height);
    }

    void didSelectItemAt(platform::CollectionView *view, const platform::IndexPath &indexPath) override
    {
        Q_UNUSED(view)
        Q_UNUSED(indexPath)
        if (chosen)
            chosen();
    }

private:
    QString m_cellIdentifier;
    FillCell m_fill;
    double m_heightToWidth;
};
