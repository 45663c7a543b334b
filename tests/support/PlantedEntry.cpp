/*
 * Plants a symbolic link or a named pipe at a path, then reports whether it still stands and
 * whether what it guards is unchanged. The constructor first removes the path. It then makes a
 * WatchedPipe, or links to a target in a private temporary folder. For a link to a file, the
 * target is written with fixed bytes and mode first; a dangling link's target is never made. The
 * checks use lstat, so a link is inspected itself and not followed.
 */
#include "PlantedEntry.h"

#include <QFile>
#include <QTest>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

// leftAlone expects this mode back, so a save that rewrote the target with other permissions
// counts as a change.
constexpr unsigned targetMode = 0644;

std::optional<struct stat> statusOf(const QString &path)
{
    struct stat status
    {
    };
    // Any lstat failure, a missing path included, gives nullopt.
    if (::lstat(QFile::encodeName(path).constData(), &status) != 0)
        return std::nullopt;
    return status;
}

} // namespace

void PlantedEntry::addRows()
{
    QTest::addColumn<Kind>("planted");
    QTest::newRow("link to a file elsewhere") << Kind::LinkToAFile;
    QTest::newRow("dangling link") << Kind::DanglingLink;
    QTest::newRow("named pipe") << Kind::Pipe;
}

// m_elsewhere is declared before m_target, so the folder exists when its path is taken.
PlantedEntry::PlantedEntry(const QString &path, Kind kind, const QByteArray &targetBytes)
    : m_path(path)
    , m_target(m_elsewhere.filePath(u"target"_s))
    , m_kind(kind)
    , m_targetBytes(targetBytes)
{
    // The old entry must go because symlink fails on an existing path.
    QFile::remove(path);
    if (kind == Kind::Pipe) {
        m_pipe = std::make_unique<WatchedPipe>(path);
        return;
    }
    if (kind == Kind::LinkToAFile) {
        QFile target(m_target);
        if (target.open(QIODevice::WriteOnly))
            target.write(targetBytes);
        // chmod then sets the mode to exactly 0644, whatever the umask gave the new file.
        target.close();
        ::chmod(QFile::encodeName(m_target).constData(), targetMode);
    }
    ::symlink(QFile::encodeName(m_target).constData(), QFile::encodeName(path).constData());
}

QString PlantedEntry::setAsideLine() const
{
    return u"Not reading the stored file %1: it is %2, not a regular file"_s.arg(m_path, m_pipe ? u"a named pipe"_s
                                                                                                : u"a symbolic link"_s);
}

bool PlantedEntry::isPlanted() const
{
    if (m_pipe)
        return m_pipe->isMade();
    const auto link = statusOf(m_path);
    return link && S_ISLNK(link->st_mode) && leftAlone();
}

bool PlantedEntry::leftAlone() const
{
    if (m_pipe)
        return !m_pipe->heldAReader();
    if (m_kind == Kind::DanglingLink)
        return !statusOf(m_target);
    QFile target(m_target);
    // A missing or non-regular target gives nullopt, which is unequal to 0644, and the read is
    // skipped.
    return regularFileMode(m_target) == targetMode && target.open(QIODevice::ReadOnly)
           && target.readAll() == m_targetBytes;
}

std::optional<unsigned> PlantedEntry::regularFileMode(const QString &path)
{
    const auto status = statusOf(path);
    if (!status || !S_ISREG(status->st_mode))
        return std::nullopt;
    // The mask keeps the permission, setuid, setgid and sticky bits and drops the file-type bits.
    return unsigned(status->st_mode & 07777);
}
