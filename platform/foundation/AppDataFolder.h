#pragma once

#include <QString>

namespace platform {

// The app's own writable documents folder; empty when the platform has none.
QString documentsDirectory();

} // namespace platform
