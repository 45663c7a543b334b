#include "platform/foundation/StoredFile.h"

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

} // namespace

std::optional<StoredFile::Contents> StoredFile::read(const QString &path, QString *error)
{
    // Without O_NONBLOCK, opening a pipe would wait for a writer; with O_NOFOLLOW, a link at the path
    // fails (ELOOP) instead of leading elsewhere.
    const Descriptor file(::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC));
    if (file.get() < 0) {
        // Nothing there, a link, or a socket (ENXIO): no file of the app's.
        if (errno != ENOENT && errno != ELOOP && errno != ENXIO)
            *error = qt_error_string(errno);
        return std::nullopt;
    }
    struct stat status
    {
    };
    if (::fstat(file.get(), &status) != 0) {
        *error = qt_error_string(errno);
        return std::nullopt;
    }
    if (!S_ISREG(status.st_mode))
        return std::nullopt;
    QFile reader;
    if (!reader.open(file.get(), QIODevice::ReadOnly, QFileDevice::DontCloseHandle)) {
        *error = reader.errorString();
        return std::nullopt;
    }
    Contents contents{reader.readAll(), modificationTime(status)};
    if (reader.error() != QFileDevice::NoError) {
        *error = reader.errorString();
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
