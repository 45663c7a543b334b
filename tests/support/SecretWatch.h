#pragma once

#include <QString>

// Watches every console line and Qt message of a test run for a secret marker (SecretMarkers).
// The test environment watches the console before the test object exists (it may capture the
// console itself), APP_TEST_MAIN the Qt messages once the test run's own message handling is in
// place, and turns a run in which a marker showed up into a failed one, naming the lines.
namespace SecretWatch {

// platform::log writes to stderr, watched, while no LogCapture collects.
void watchConsole();
// A console line or Qt message, as LogCapture, the watched console and the test main see it.
void see(const QString &line);
// result, or a failure when a marker leaked (each leaking line is printed).
int verdict(int result);

} // namespace SecretWatch
