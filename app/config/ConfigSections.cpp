/*
 * Keeps the shared sections in a function-local static created on first call.
 */
#include "app/config/ConfigSections.h"

std::optional<QList<Section>> &configSections()
{
    static std::optional<QList<Section>> sections;
    return sections;
}
