#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <optional>

namespace platform {

// A file the app keeps (a cache, the secrets). Only a regular file at the path counts as the app's:
// anything else that stands there (a symbolic link, a pipe, a folder) is read as no file, and a save
// replaces it. A save replaces the file as a whole: the bytes go to a new owner-only (0600) file
// beside it, which takes the old file's place only when every write, the flush and the sync to disk
// succeeded. A failed save leaves the old file as it was. No link is ever written or read through,
// and no old file's looser permissions are carried over.
class StoredFile
{
public:
    struct Contents
    {
        QByteArray bytes;
        QDateTime modified;
    };

    // The file's bytes and when it was last written, read without waiting (a pipe would hold the
    // reader until a writer came). Nothing when no regular file stands at the path, error left
    // empty; nothing with error set when the file is there but could not be read. Either way, what
    // stands at the path and is not read is named in one console line with the reason.
    static std::optional<Contents> read(const QString &path, QString *error);

    // Nothing when the file was replaced, otherwise why it was not.
    static std::optional<QString> replace(const QString &path, const QByteArray &bytes);
};

} // namespace platform
