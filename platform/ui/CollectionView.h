#pragma once

#include "platform/ui/CollectionReusableView.h"
#include "platform/ui/CollectionViewCell.h"
#include "platform/ui/CollectionViewFlowLayout.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/KineticScroller.h"
#include "platform/ui/VelocityTracker.h"

#include <QAbstractScrollArea>
#include <QHash>
#include <QList>
#include <QMargins>
#include <QPointer>
#include <QSet>
#include <functional>
#include <optional>

namespace platform {

class CollectionViewDataSource;
class CollectionViewDelegate;

// A scrolling list of items placed by a flow layout. Only the elements that intersect the visible
// area have widgets; a widget that scrolls out goes to a queue by its reuse identifier and is
// handed out again by dequeue, so a list of any length holds about a screenful of cells.
class CollectionView : public QAbstractScrollArea
{
    Q_OBJECT

public:
    static inline const QString elementKindSectionHeader = QStringLiteral("SectionHeader");
    static inline const QString elementKindSectionFooter = QStringLiteral("SectionFooter");

    using CellFactory = std::function<CollectionViewCell *()>;
    using SupplementaryFactory = std::function<CollectionReusableView *()>;

    explicit CollectionView(QWidget *parent = nullptr);
    ~CollectionView() override;

    CollectionViewFlowLayout &collectionViewLayout() { return m_layout; }

    CollectionViewDataSource *dataSource() const { return m_dataSource; }
    void setDataSource(CollectionViewDataSource *dataSource);
    CollectionViewDelegate *delegate() const { return m_delegate; }
    void setDelegate(CollectionViewDelegate *delegate);

    void registerCell(const QString &identifier, CellFactory factory);
    void registerSupplementaryView(const QString &kind, const QString &identifier, SupplementaryFactory factory);
    // A queued cell of that identifier, or a new one from its factory (nullptr when none is registered).
    CollectionViewCell *dequeueReusableCell(const QString &identifier, const IndexPath &indexPath);
    CollectionReusableView *dequeueReusableSupplementaryView(const QString &kind, const QString &identifier,
                                                             const IndexPath &indexPath);
    template <typename T>
    T *dequeueReusableCellAs(const QString &identifier, const IndexPath &indexPath)
    {
        return qobject_cast<T *>(dequeueReusableCell(identifier, indexPath));
    }

    // Reads the counts again and rebuilds every visible element; clears the selection.
    void reloadData();
    int numberOfSections() const { return int(m_counts.size()); }
    int numberOfItemsInSection(int section) const;

    // Lays out now what is waiting (tests and callers that need frames at once).
    void layoutIfNeeded();
    void setNeedsLayout();

    QList<IndexPath> indexPathsForVisibleItems() const;
    QList<CollectionViewCell *> visibleCells() const;
    CollectionViewCell *cellForItem(const IndexPath &indexPath) const;
    CollectionReusableView *supplementaryView(const QString &kind, int section) const;
    std::optional<IndexPath> indexPathForItemAt(const QPoint &viewportPoint);
    std::optional<IndexPath> indexPathForCell(const CollectionViewCell *cell) const;
    // Every cell widget the view holds, shown or queued.
    int cellWidgetCount() const;

    bool allowsSelection() const { return m_allowsSelection; }
    void setAllowsSelection(bool allows) { m_allowsSelection = allows; }
    bool allowsMultipleSelection() const { return m_allowsMultipleSelection; }
    void setAllowsMultipleSelection(bool allows) { m_allowsMultipleSelection = allows; }
    QList<IndexPath> indexPathsForSelectedItems() const;
    // Programmatic selection does not tell the delegate, as a tap does.
    void selectItem(const IndexPath &indexPath);
    void deselectItem(const IndexPath &indexPath);

    QPoint contentOffset() const;
    void setContentOffset(const QPoint &offset);
    QSize contentSize();
    void scrollToTop();
    void scrollToItem(const IndexPath &indexPath);
    // A tap on the status bar: scrolls to the top when the delegate agrees; answers whether it did.
    bool scrollToTopFromStatusBar();

    // The area that bars and notches cover (the device's, unless set); section insets may count from it.
    QMargins safeAreaInsets() const { return m_safeAreaInsets; }
    void setSafeAreaInsets(const QMargins &insets);

Q_SIGNALS:
    void didScroll();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    // Some widget around this one scrolls (a page, an outer list).
    bool isInsideScrollArea() const;

    struct SupplementaryKey
    {
        QString kind;
        int section = 0;
        friend bool operator==(const SupplementaryKey &, const SupplementaryKey &) = default;
        friend size_t qHash(const SupplementaryKey &key, size_t seed = 0)
        {
            return qHashMulti(seed, key.kind, key.section);
        }
    };

    bool scrollsVertically() const;
    void updateVisibleElements();
    bool showElements(const QRect &visible);
    void enqueue(CollectionReusableView *view, const QString &queueKey);
    CollectionReusableView *takeQueued(const QString &queueKey);
    void updateScrollBars();
    void tapped(const IndexPath &indexPath);

    CollectionViewFlowLayout m_layout;
    CollectionViewDataSource *m_dataSource = nullptr;
    CollectionViewDelegate *m_delegate = nullptr;
    QHash<QString, CellFactory> m_cellFactories;
    QHash<QString, SupplementaryFactory> m_supplementaryFactories; // by kind + '/' + identifier
    QHash<QString, QList<CollectionReusableView *>> m_queues;
    QHash<IndexPath, CollectionViewCell *> m_visibleCells;
    QHash<SupplementaryKey, CollectionReusableView *> m_visibleSupplementary;
    QSet<IndexPath> m_selected;
    QList<int> m_counts;
    QMargins m_safeAreaInsets;
    bool m_allowsSelection = true;
    bool m_allowsMultipleSelection = false;
    bool m_needsReload = true;
    bool m_layoutPending = false;
    bool m_updating = false;
    int m_cellWidgets = 0;
    // A press starts a tap; moving it along the scroll axis turns it into a drag of the content,
    // which glides on when the finger leaves it moving. A press that stops a glide is no tap.
    std::optional<QPoint> m_pressPoint;
    QPoint m_pressOffset;
    bool m_dragging = false;
    bool m_pressStoppedGlide = false;
    VelocityTracker m_dragVelocity;
    KineticScroller m_kinetic{this};
};

} // namespace platform
