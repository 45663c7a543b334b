#pragma once

#include <QString>

namespace platform {

// A failure as a value: who reports it (domain), its code there and the two texts the user may
// be shown, what went wrong and why.
struct Error
{
    QString domain;
    int code = 0;
    QString localizedDescription;
    QString localizedFailureReason;

    // The domain of failures to reach a server at all (refused, reset, timed out, refused scheme).
    static QString networkDomain() { return QStringLiteral("platform.network"); }

    bool operator==(const Error &) const = default;
};

} // namespace platform
