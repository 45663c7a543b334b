#pragma once

#include "app/config/ConfigParser.h"

#include <QFile>
#include <QThreadPool>

// Removes the configuration cache once every parse's background write of it is over, so that an
// earlier test's late write cannot bring it back.
inline void removeConfigurationCache()
{
    QThreadPool::globalInstance()->waitForDone();
    QFile::remove(ConfigParser::cacheFilePath());
}
