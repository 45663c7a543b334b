#pragma once

#include "platform/foundation/ExternalOpener.h"

#include <QList>
#include <QUrl>

// Records the addresses handed to the system instead of opening them.
class ExternalOpenerRecorder
{
public:
    ExternalOpenerRecorder()
    {
        platform::ExternalOpener::setHandler([this](const QUrl &url) {
            opened.append(url);
            return systemOpens;
        });
    }
    ~ExternalOpenerRecorder() { platform::ExternalOpener::setHandler({}); }
    ExternalOpenerRecorder(const ExternalOpenerRecorder &) = delete;
    ExternalOpenerRecorder &operator=(const ExternalOpenerRecorder &) = delete;

    QList<QUrl> opened;
    // False plays a system without an app for the address (no browser, no mail program).
    bool systemOpens = true;
};
