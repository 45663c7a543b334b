#pragma once

#include <QHashFunctions>
#include <QMetaType>
#include <compare>

namespace platform {

// The position of an item in a sectioned list.
struct IndexPath
{
    int section = 0;
    int item = 0;

    friend auto operator<=>(const IndexPath &, const IndexPath &) = default;
    friend bool operator==(const IndexPath &, const IndexPath &) = default;
};

inline size_t qHash(const IndexPath &path, size_t seed = 0)
{
    return qHashMulti(seed, path.section, path.item);
}

} // namespace platform

Q_DECLARE_METATYPE(platform::IndexPath)
