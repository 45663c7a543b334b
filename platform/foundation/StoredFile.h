#pragma once

#include <QByteArray>
#include <QFileDevice>
#include <QString>
#include <optional>

namespace platform {

// Replaces a file the app keeps (a cache, the secrets) as a whole: the bytes go to a temporary
// file beside it, which takes the old file's place only when every write, the flush and the sync
// to disk succeeded. A failed save leaves the old file as it was.
class StoredFile
{
public:
    // Nothing when the file was replaced, otherwise why it was not. The new file gets permissions,
    // when given, before a byte of it is written.
    static std::optional<QString> replace(const QString &path, const QByteArray &bytes,
                                          std::optional<QFileDevice::Permissions> permissions = std::nullopt);
};

} // namespace platform
