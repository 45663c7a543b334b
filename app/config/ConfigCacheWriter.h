#pragma once

#include "app/config/Section.h"

#include <QList>

// The owner of the configuration cache's background writes. Encoding and writing the cache costs
// more than the parse, so it runs off the main thread, one write after another, so that an
// earlier configuration never overwrites a later one. Tests and benchmarks wait for the writes
// before they touch the cache file.
class ConfigCacheWriter
{
public:
    static void write(const QList<Section> &sections);
    // Returns once every write started so far is on disk.
    static void waitForWrites();
    static bool isIdle();
};
