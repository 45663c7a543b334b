#include "platform/foundation/StoredFile.h"

#include "platform/foundation/Log.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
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

// An open file descriptor, closed when it goes.
class Descriptor
{
public:
    explicit Descriptor(int descriptor)
        : m_descriptor(descriptor)
    {
    }
    ~Descriptor()
    {
        if (m_descriptor >= 0)
            ::close(m_descriptor);
    }
    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;

    int get() const { return m_descriptor; }

private:
    int m_descriptor;
};

QDateTime modificationTime(const struct stat &status)
{
    return QDateTime::fromMSecsSinceEpoch(qint64(status.st_mtim.tv_sec) * 1000 + status.st_mtim.tv_nsec / 1000000);
}

// What stands at a path in place of a regular file, in the log's words.
QString entryKind(mode_t mode)
{
    if (S_ISLNK(mode))
        return u"a symbolic link"_s;
    if (S_ISDIR(mode))
        return u"a folder"_s;
    if (S_ISFIFO(mode))
        return u"a named pipe"_s;
    if (S_ISSOCK(mode))
        return u"a socket"_s;
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return u"a device"_s;
    return u"something else"_s;
}

// The entry at the path itself, a link not followed; something else when it has gone meanwhile.
QString entryKindAt(const QByteArray &name)
{
    struct stat status
    {
    };
    return ::lstat(name.constData(), &status) == 0 ? entryKind(status.st_mode) : entryKind(0);
}

// Whoever finds the app signed out or its configuration fetched again learns why from the log.
void setAside(const QString &path, const QString &kind)
{
    log(u"Not reading the stored file %1: it is %2, not a regular file"_s.arg(path, kind));
}

void failed(const QString &path, const QString &reason, QString *error)
{
    log(u"Could not read the stored file %1: %2"_s.arg(path, reason));
    *error = reason;
}

} // namespace

std::optional<StoredFile::Contents> StoredFile::read(const QString &path, QString *error)
{
    const QByteArray name = QFile::encodeName(path);
    // Without O_NONBLOCK, opening a pipe would wait for a writer; with O_NOFOLLOW, a link at the path
    // fails (ELOOP) instead of leading elsewhere.
    const Descriptor file(::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC));
    if (file.get() < 0) {
        const int openError = errno;
        // A link, or a socket (ENXIO), is no file of the app's.
        if (openError == ELOOP || openError == ENXIO)
            setAside(path, entryKindAt(name));
        else if (openError != ENOENT)
            failed(path, qt_error_string(openError), error);
        return std::nullopt;
    }
    struct stat status
    {
    };
    if (::fstat(file.get(), &status) != 0) {
        failed(path, qt_error_string(errno), error);
        return std::nullopt;
    }
    if (!S_ISREG(status.st_mode)) {
        setAside(path, entryKind(status.st_mode));
        return std::nullopt;
    }
    QFile reader;
    if (!reader.open(file.get(), QIODevice::ReadOnly, QFileDevice::DontCloseHandle)) {
        failed(path, reader.errorString(), error);
        return std::nullopt;
    }
    Contents contents{reader.readAll(), modificationTime(status)};
    if (reader.error() != QFileDevice::NoError) {
        failed(path, reader.errorString(), error);
        return std::nullopt;
    }
    return contents;
}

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
