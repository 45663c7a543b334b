#pragma once

#include <QString>
#include <functional>

namespace platform {

// Writes one console line, exactly as given: the app's diagnostics have no level and no prefix.
void log(const QString &line);

// Where console lines go. Tests install a sink to read them; an empty sink restores stderr.
using LogSink = std::function<void(const QString &line)>;
void setLogSink(LogSink sink);

} // namespace platform
