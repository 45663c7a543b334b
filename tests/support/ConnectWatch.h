#pragma once

#include <QString>
#include <QtGlobal>

// Watches the Qt messages of a test run for a connection that Qt refused or could not make (a
// unique connection to a lambda, a missing signal, arguments it cannot queue): such a connection
// is silently absent, so the control behind it is dead. APP_TEST_MAIN turns a run in which one
// showed up into a failed one, naming the lines.
namespace ConnectWatch {

void see(const QMessageLogContext &context, const QString &message);
// result, or a failure when a connection was refused.
int verdict(int result);

} // namespace ConnectWatch
