#include "platform/foundation/StoredFile.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>
#include <cerrno>
#include <cstdio>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace platform {
namespace {

// A file system that cannot sync (EINVAL) has nothing more to report; any other failure means
// the bytes may never reach the disk (a full disk shows here when blocks are allocated late).
std::optional<QString> syncError(const QTemporaryFile &file)
{
    if (::fsync(file.handle()) == 0 || errno == EINVAL)
        return std::nullopt;
    return qt_error_string(errno);
}

} // namespace

std::optional<QString> StoredFile::replace(const QString &path, const QByteArray &bytes)
{
    if (path.isEmpty())
        return u"no file name"_s;
    QDir().mkpath(QFileInfo(path).absolutePath());
    // A temporary file is made afresh (never through a link planted at its name) and owner-only;
    // while it is not renamed, it is removed when it goes out of scope.
    QTemporaryFile file(path + ".XXXXXX"_L1);
    if (!file.open())
        return file.errorString();
    if (file.write(bytes) != bytes.size() || !file.flush())
        return file.errorString();
    if (const std::optional<QString> error = syncError(file))
        return error;
    // rename(2) puts the new file in place of whatever is at the path, a link itself rather than
    // its target. (QFile::rename would refuse to replace an existing file.)
    if (::rename(QFile::encodeName(file.fileName()).constData(), QFile::encodeName(path).constData()) != 0)
        return qt_error_string(errno);
    file.setAutoRemove(false);
    return std::nullopt;
}

} // namespace platform
