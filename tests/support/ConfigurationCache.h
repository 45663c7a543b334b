#pragma once

#include "app/config/ConfigCacheWriter.h"
#include "app/config/ConfigParser.h"

#include <QFile>

// Removes the configuration cache once every parse's background write of it is over, so that an
// earlier test's late write cannot bring it back.
inline void removeConfigurationCache()
{
    ConfigCacheWriter::waitForWrites();
    QFile::remove(ConfigParser::cacheFilePath());
}
