#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace platform {

// Replaces a file the app keeps (a cache, the secrets) as a whole: the bytes go to a new
// owner-only (0600) file beside it, which takes the old file's place only when every write, the
// flush and the sync to disk succeeded. A failed save leaves the old file as it was. Whatever
// stood at the path, a symbolic link included, is replaced itself: no link is ever written
// through, and no old file's looser permissions are carried over.
class StoredFile
{
public:
    // Nothing when the file was replaced, otherwise why it was not.
    static std::optional<QString> replace(const QString &path, const QByteArray &bytes);
};

} // namespace platform
