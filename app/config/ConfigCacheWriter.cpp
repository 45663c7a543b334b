/*
 * Runs cache writes on a pool capped at one thread, so each write finishes before the next one
 * starts; waitForWrites and isIdle look at that same pool.
 */
#include "app/config/ConfigCacheWriter.h"

#include "app/config/ConfigParser.h"

#include <QThreadPool>

namespace {
QThreadPool &writerPool()
{
    static QThreadPool pool;
    pool.setMaxThreadCount(1);
    return pool;
}
} // namespace

void ConfigCacheWriter::write(const QList<Section> &sections)
{
    // The lambda captures sections by value, so the caller's list can change or go away before the
    // write runs.
    writerPool().start([sections]() { ConfigParser::saveCachedSections(sections); });
}

void ConfigCacheWriter::waitForWrites()
{
    writerPool().waitForDone();
}

bool ConfigCacheWriter::isIdle()
{
    return writerPool().activeThreadCount() == 0;
}
