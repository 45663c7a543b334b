/*
 * Measures cells on one lazily made prototype per identifier. The caller's configure fills the
 * prototype, it is fitted to the width, and each size is cached by index path.
 */
#include "listkit/list/SizingHelper.h"

#include "listkit/cells/PostCellCompact.h"
#include "listkit/cells/PostCellText.h"
#include "platform/foundation/Log.h"

SizingHelper::SizingHelper()
{
    registerPrototype(PostCellCompact::identifier, [] { return new PostCellCompact; });
    registerPrototype(PostCellText::identifier, [] { return new PostCellText; });
}

SizingHelper::~SizingHelper() = default;

void SizingHelper::registerPrototype(const QString &identifier, PrototypeFactory factory)
{
    // Replaces an earlier factory for the same identifier, but a prototype already made from that
    // factory stays in use.
    m_factories.insert(identifier, std::move(factory));
}

platform::CollectionViewCell *SizingHelper::prototype(const QString &identifier)
{
    auto found = m_prototypes.find(identifier);
    if (found != m_prototypes.end())
        return found->second.get();
    const auto factory = m_factories.constFind(identifier);
    if (factory == m_factories.cend())
        return nullptr;
    platform::CollectionViewCell *cell = (*factory)();
    m_prototypes.emplace(identifier, std::unique_ptr<platform::CollectionViewCell>(cell));
    return cell;
}

QSize SizingHelper::cellSize(const platform::IndexPath &indexPath, const QString &identifier, int width,
                             const Configure &configure)
{
    // The cache key is the index path alone, so a different identifier or width for a cached path
    // still returns the old size.
    const auto cached = sizingCache.constFind(indexPath);
    if (cached != sizingCache.cend())
        return *cached;
    platform::CollectionViewCell *cell = prototype(identifier);
    if (!cell) {
        platform::log(QStringLiteral("No sizing prototype for cell ") + identifier);
        // This result is not cached, so each request for such a cell logs again and gives zero
        // height.
        return {width, 0};
    }
    configure(cell, indexPath);
    const QSize size = cell->systemLayoutSizeFitting(width);
    sizingCache.insert(indexPath, size);
    return size;
}
