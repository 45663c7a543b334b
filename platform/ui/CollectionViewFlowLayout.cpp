/*
 * Implements the flow layout: each setter stores a property and marks the layout stale, and every
 * query rebuilds it lazily through prepareIfNeeded before answering. The build walks sections and
 * items once in vertical terms, swapping axes with the along helpers when scrolling horizontally.
 * It stores each element's frame, a list of lines (bands along the scroll axis, each holding its
 * range of elements) and an index from item to element. Queries use the lines to jump to the
 * requested band instead of testing every element. Item sizes come from the delegate first, then
 * from measured or estimated sizes when self-sizing, else from itemSize.
 */
#include "platform/ui/CollectionViewFlowLayout.h"

#include "platform/ui/CollectionView.h"
#include "platform/ui/CollectionViewDelegate.h"

#include <algorithm>

namespace platform {
namespace {

// The layout is computed as if it scrolled vertically; a horizontal layout swaps the axes going
// in and coming out.
QSize along(const QSize &size, bool swap)
{
    return swap ? size.transposed() : size;
}

QMargins along(const QMargins &m, bool swap)
{
    // Left trades with top and right with bottom, so (left 1, top 2, right 3, bottom 4) becomes
    // (2, 1, 4, 3); applying it twice gives the original back, which the layout relies on when
    // converting frames back.
    return swap ? QMargins(m.top(), m.left(), m.bottom(), m.right()) : m;
}

QRect along(const QRect &r, bool swap)
{
    // Position and size both swap axes; like the other overloads, applying it twice restores the
    // rectangle.
    return swap ? QRect(r.y(), r.x(), r.height(), r.width()) : r;
}

} // namespace

void CollectionViewFlowLayout::setScrollDirection(ScrollDirection direction)
{
    m_scrollDirection = direction;
    // Unlike the plain setters, this goes through invalidateLayout, so the self-measured sizes are
    // dropped as well.
    invalidateLayout();
}

void CollectionViewFlowLayout::setItemSize(const QSize &size)
{
    m_itemSize = size;
    // Goes through changed(), which keeps self-measured sizes; only invalidateLayout clears them.
    changed();
}

void CollectionViewFlowLayout::setEstimatedItemSize(const QSize &size)
{
    m_estimatedItemSize = size;
    invalidateLayout();
}

void CollectionViewFlowLayout::setMinimumLineSpacing(int spacing)
{
    m_lineSpacing = spacing;
    changed();
}

void CollectionViewFlowLayout::setMinimumInteritemSpacing(int spacing)
{
    m_interitemSpacing = spacing;
    changed();
}

void CollectionViewFlowLayout::setSectionInset(const QMargins &inset)
{
    m_sectionInset = inset;
    changed();
}

void CollectionViewFlowLayout::setSectionInsetReference(SectionInsetReference reference)
{
    m_insetReference = reference;
    changed();
}

void CollectionViewFlowLayout::setLineAlignment(LineAlignment alignment)
{
    m_lineAlignment = alignment;
    changed();
}

void CollectionViewFlowLayout::setHeaderReferenceSize(const QSize &size)
{
    m_headerSize = size;
    changed();
}

void CollectionViewFlowLayout::setFooterReferenceSize(const QSize &size)
{
    m_footerSize = size;
    changed();
}

void CollectionViewFlowLayout::invalidateLayout()
{
    m_measured.clear();
    changed();
}

void CollectionViewFlowLayout::changed()
{
    // The rebuild waits for the next query; without an attached view there is no view to ask to
    // lay out again.
    m_prepared = false;
    if (m_view)
        m_view->setNeedsLayout();
}

bool CollectionViewFlowLayout::setMeasuredSize(const IndexPath &indexPath, const QSize &size)
{
    // Compared against the size the layout would use now, which is the delegate's answer when it
    // gives one. The reading needs an attached view. The stale flag is set without asking the view
    // to lay out; the return value tells the caller whether it should.
    const bool differs = sizeOf(indexPath) != size;
    m_measured.insert(indexPath, size);
    if (differs)
        m_prepared = false;
    return differs;
}

QSize CollectionViewFlowLayout::sizeOf(const IndexPath &indexPath)
{
    if (CollectionViewDelegate *delegate = m_view->delegate()) {
        if (auto size = delegate->sizeForItemAt(m_view, indexPath))
            return *size;
    }
    // Self-sizing falls back to the estimate for an item no cell has measured yet; for example,
    // with an estimate of 100x40, each unmeasured item is laid out at 100x40.
    if (selfSizing())
        return m_measured.value(indexPath, m_estimatedItemSize);
    return m_itemSize;
}

void CollectionViewFlowLayout::prepareIfNeeded()
{
    if (m_prepared || !m_view)
        return;
    // Cached results are cleared so that a rebuild starts from empty lists and an empty index.
    m_prepared = true;
    m_elements.clear();
    m_lines.clear();
    m_itemElement.clear();

    const bool swap = m_scrollDirection == ScrollDirection::Horizontal;
    CollectionViewDelegate *delegate = m_view->delegate();
    const QSize viewport = along(m_view->viewport()->size(), swap);
    const QMargins safeArea = along(m_view->safeAreaInsets(), swap);
    // The extent across the scroll direction: the viewport's width when scrolling vertically, its
    // height when scrolling horizontally.
    const int width = viewport.width();

    int y = 0;
    auto addLine = [&](int start, int end, int firstElement) {
        // A line covers the elements from firstElement up to the current end of the list, so it
        // must be added after its elements are pushed.
        m_lines.push_back({start, end, firstElement, int(m_elements.size())});
    };
    auto addSupplementary = [&](Attributes::Kind kind, int section, int extent) {
        // A header or footer of zero or negative extent adds neither an element nor a line; the
        // default reference sizes of 0x0 therefore give none.
        if (extent <= 0)
            return;
        const int first = int(m_elements.size());
        m_elements.push_back({kind, {section, 0}, along(QRect(0, y, width, extent), swap)});
        addLine(y, y + extent, first);
        y += extent;
    };

    const int sections = m_view->numberOfSections();
    for (int section = 0; section < sections; ++section) {
        // Chooses the delegate's answer when there is one, else this layout's property for the
        // same measure.
        auto optionalOr = [](auto answer, auto fallback) { return answer ? *answer : fallback; };
        const QSize header =
            along(optionalOr(delegate ? delegate->referenceSizeForHeaderInSection(m_view, section) : std::nullopt,
                             m_headerSize),
                  swap);
        const QSize footer =
            along(optionalOr(delegate ? delegate->referenceSizeForFooterInSection(m_view, section) : std::nullopt,
                             m_footerSize),
                  swap);
        QMargins inset = along(
            optionalOr(delegate ? delegate->insetForSectionAt(m_view, section) : std::nullopt, m_sectionInset), swap);
        // Only the insets across the scroll direction grow; the safe area's insets along the
        // scroll axis are not added.
        if (m_insetReference == SectionInsetReference::FromSafeArea) {
            inset.setLeft(inset.left() + safeArea.left());
            inset.setRight(inset.right() + safeArea.right());
        }
        const int lineSpacing = optionalOr(
            delegate ? delegate->minimumLineSpacingForSectionAt(m_view, section) : std::nullopt, m_lineSpacing);
        const int itemSpacing = optionalOr(delegate ? delegate->minimumInteritemSpacingForSectionAt(m_view, section)
                                                    : std::nullopt,
                                           m_interitemSpacing);

        addSupplementary(Attributes::Kind::Header, section, header.height());
        y += inset.top();
        const int left = inset.left();
        // Keeps the usable width from going negative: with width 300 and insets of 200 on each
        // side, right becomes max(200, 100) = 200, and every item is clamped to a width of 0.
        const int right = std::max(left, width - inset.right());

        // Items of the open line wait until the line's height is known, then take their place in it.
        int lineFirst = int(m_elements.size());
        // lineHeight is the tallest item so far in the open line; x is where the next item would
        // start across it.
        int lineHeight = 0;
        int x = left;
        auto closeLine = [&]() {
            if (lineFirst == int(m_elements.size()))
                return;
            // Items were pushed with a provisional top; each is now moved to the line's top,
            // offset by alignment.
            for (int i = lineFirst; i < int(m_elements.size()); ++i) {
                QRect frame = along(m_elements[i].frame, swap);
                const int free = lineHeight - frame.height();
                frame.moveTop(y + (m_lineAlignment == LineAlignment::Center ? free / 2 : 0));
                m_elements[i].frame = along(frame, swap);
            }
            // The line is added only after its items, so that its element range covers them.
            addLine(y, y + lineHeight, lineFirst);
            y += lineHeight;
            lineFirst = int(m_elements.size());
            lineHeight = 0;
            x = left;
        };

        const int items = m_view->numberOfItemsInSection(section);
        for (int item = 0; item < items; ++item) {
            const IndexPath indexPath{section, item};
            QSize size = along(sizeOf(indexPath), swap);
            // Negative widths become 0 and widths wider than the usable width shrink to it, so an
            // item alone on a line always fits.
            size.setWidth(std::clamp(size.width(), 0, right - left));
            // Wraps only when the item is not first on its line; for example, with left 0, right
            // 320, items 100 wide and spacing 10, items start at 0, 110 and 220 (ending exactly at
            // 320), and the fourth, at 330, wraps.
            if (x > left && x + size.width() > right) {
                closeLine();
                // Line spacing goes only between lines of a section, never after its last line.
                y += lineSpacing;
            }
            // The index stores the position in m_elements before the push, so it points at this
            // item's element.
            m_itemElement.insert(indexPath, int(m_elements.size()));
            // The top is provisional; closeLine sets it once the line's height is known.
            m_elements.push_back({Attributes::Kind::Cell, indexPath, along(QRect(QPoint(x, y), size), swap)});
            lineHeight = std::max(lineHeight, size.height());
            x += size.width() + itemSpacing;
        }
        // Closes the last line; an empty section closes nothing but still takes its top and bottom
        // insets.
        closeLine();
        y += inset.bottom();
        addSupplementary(Attributes::Kind::Footer, section, footer.height());
    }
    // The extent across is the viewport's; along the scroll axis it is the final offset after the
    // last footer.
    m_contentSize = along(QSize(width, y), swap);
}

QSize CollectionViewFlowLayout::collectionViewContentSize()
{
    prepareIfNeeded();
    return m_contentSize;
}

QList<CollectionViewFlowLayout::Attributes> CollectionViewFlowLayout::layoutAttributesForElements(const QRect &rect)
{
    prepareIfNeeded();
    const bool swap = m_scrollDirection == ScrollDirection::Horizontal;
    const QRect area = along(rect, swap);
    QList<Attributes> found;
    // Requires lines ordered by end, which holds because the offset only grows during the build;
    // this finds the first line ending below the area's top, since line ends are exclusive.
    auto line = std::partition_point(m_lines.begin(), m_lines.end(),
                                     [&](const Line &l) { return l.end <= area.top(); });
    // QRect::bottom() is inclusive, so a line starting on the area's last row is still included.
    for (; line != m_lines.end() && line->start <= area.bottom(); ++line) {
        for (int i = line->firstElement; i < line->endElement; ++i) {
            // Frames are stored in real coordinates, so they are tested against the unswapped
            // rect; each element is still tested because a line spans the full width while its
            // items need not.
            if (m_elements[i].frame.intersects(rect))
                found.append(m_elements[i]);
        }
    }
    return found;
}

std::optional<QRect> CollectionViewFlowLayout::layoutAttributesForItem(const IndexPath &indexPath)
{
    prepareIfNeeded();
    const auto it = m_itemElement.constFind(indexPath);
    // Items outside the data source's counts, or not laid out because no view is attached, are not
    // in the index.
    if (it == m_itemElement.cend())
        return std::nullopt;
    return m_elements[*it].frame;
}

std::optional<QRect> CollectionViewFlowLayout::layoutAttributesForSupplementaryView(Attributes::Kind kind, int section)
{
    prepareIfNeeded();
    // A linear scan that returns the first element of that kind in the section; a header or footer
    // of non-positive extent was never stored, so it yields std::nullopt.
    for (const Attributes &element : m_elements) {
        if (element.kind == kind && element.indexPath.section == section)
            return element.frame;
    }
    return std::nullopt;
}

} // namespace platform
