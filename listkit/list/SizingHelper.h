#pragma once

#include "platform/ui/CollectionViewCell.h"
#include "platform/ui/IndexPath.h"

#include <QHash>
#include <QSize>
#include <QString>
#include <functional>
#include <map>
#include <memory>

// One list's measured cell sizes. Cells are measured on off-screen prototypes, one per cell
// identifier, made on first use and kept. A measured index path is not measured again until the
// list empties the cache, which it does whenever its width changes or it replaces its items.
class SizingHelper
{
public:
    using Configure =
        std::function<void(platform::CollectionViewCell *prototype, const platform::IndexPath &indexPath)>;
    using PrototypeFactory = std::function<platform::CollectionViewCell *()>;

    SizingHelper();
    ~SizingHelper();
    SizingHelper(const SizingHelper &) = delete;
    SizingHelper &operator=(const SizingHelper &) = delete;

    QHash<platform::IndexPath, QSize> sizingCache;

    // The size for indexPath at width: the cached one, else the prototype of identifier filled by
    // configure and measured (its height follows its content; its width stays).
    QSize cellSize(const platform::IndexPath &indexPath, const QString &identifier, int width,
                   const Configure &configure);

    // Cells of other parts of the app measured the same way ("SocialCell"); "PostCellCompact" and
    // "PostCellText" are known already.
    void registerPrototype(const QString &identifier, PrototypeFactory factory);

private:
    platform::CollectionViewCell *prototype(const QString &identifier);

    QHash<QString, PrototypeFactory> m_factories;
    std::map<QString, std::unique_ptr<platform::CollectionViewCell>> m_prototypes;
};
