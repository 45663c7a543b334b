#pragma once

#include "app/config/Section.h"

#include <QList>
#include <optional>

// The sections of the last configuration that loaded, kept for the rest of the run. Absent until
// the first load; written only by the front screen, on the main thread.
std::optional<QList<Section>> &configSections();
