#include "LogCapture.h"

#include "platform/foundation/Log.h"

LogCapture::LogCapture()
{
    platform::setLogSink([this](const QString &line) { m_lines.append(line); });
}

LogCapture::~LogCapture()
{
    platform::setLogSink({});
}
