#pragma once

#include <QString>
#include <QStringList>

// Watches every console line and Qt message of a test run for a secret marker (SecretMarkers).
// APP_TEST_MAIN starts it once the test run's own message handling is in place and turns a run
// in which a marker showed up into a failed one, naming the lines.
namespace SecretWatch {

void start();
// A console line, as LogCapture and the default console sink see it.
void see(const QString &line);
// What platform::log writes to while no LogCapture collects: stderr, watched.
void restoreConsole();
QStringList leaks();
// result, or a failure when a marker leaked (each leaking line is printed).
int verdict(int result);

} // namespace SecretWatch
