/*
 * Sends each log line to SecretWatch::see and into m_lines; the destructor calls
 * SecretWatch::watchConsole.
 */
#include "LogCapture.h"

#include "SecretWatch.h"

#include "platform/foundation/Log.h"

LogCapture::LogCapture()
{
    platform::setLogSink([this](const QString &line) {
        SecretWatch::see(line);
        m_lines.append(line);
    });
}

LogCapture::~LogCapture()
{
    SecretWatch::watchConsole();
}
