#include "platform/foundation/StoredFile.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <cerrno>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace platform {
namespace {

// A file system that cannot sync (EINVAL) has nothing more to report; any other failure means
// the bytes may never reach the disk (a full disk shows here when blocks are allocated late).
std::optional<QString> syncError(const QSaveFile &file)
{
    if (::fsync(file.handle()) == 0 || errno == EINVAL)
        return std::nullopt;
    return qt_error_string(errno);
}

} // namespace

std::optional<QString> StoredFile::replace(const QString &path, const QByteArray &bytes,
                                           std::optional<QFileDevice::Permissions> permissions)
{
    if (path.isEmpty())
        return u"no file name"_s;
    QDir().mkpath(QFileInfo(path).absolutePath());
    // An uncommitted save file is discarded with its temporary file when it goes out of scope.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || (permissions && !file.setPermissions(*permissions)))
        return file.errorString();
    // QSaveFile's commit alone reports success for bytes a full disk never took: each step is
    // checked here first.
    if (file.write(bytes) != bytes.size() || !file.flush())
        return file.errorString();
    if (const std::optional<QString> error = syncError(file))
        return error;
    if (!file.commit())
        return file.errorString();
    return std::nullopt;
}

} // namespace platform
