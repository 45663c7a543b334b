/*
 * Plants a symbolic link at a path and later checks it with lstat, so the link itself is seen. The
 * link leads either to a target file written with fixed bytes and mode, or to a missing target in
 * a private temporary folder. isPlanted requires the link to stand and its target to be unchanged.
 */
#include "PlantedLink.h"

#include <QFile>
#include <QTest>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

// The only bytes a non-dangling target holds; targetUntouched compares the whole file against
// them.
const QByteArray targetBytes = "not the app's: left alone";
constexpr unsigned targetMode = 0644;

std::optional<struct stat> statusOf(const QString &path)
{
    struct stat status
    {
    };
    if (::lstat(QFile::encodeName(path).constData(), &status) != 0)
        return std::nullopt;
    return status;
}

} // namespace

void PlantedLink::addRows()
{
    QTest::addColumn<bool>("dangling");
    QTest::newRow("link to a file elsewhere") << false;
    QTest::newRow("dangling link") << true;
}

PlantedLink::PlantedLink(const QString &path, bool dangling)
    : m_path(path)
    , m_target(m_elsewhere.filePath(u"target"_s))
    , m_dangling(dangling)
{
    // Any old entry is removed first, since symlink fails on an existing path.
    QFile::remove(path);
    if (!dangling) {
        QFile target(m_target);
        if (target.open(QIODevice::WriteOnly))
            target.write(targetBytes);
        target.close();
        ::chmod(QFile::encodeName(m_target).constData(), targetMode);
    }
    ::symlink(QFile::encodeName(m_target).constData(), QFile::encodeName(path).constData());
}

bool PlantedLink::isPlanted() const
{
    const auto link = statusOf(m_path);
    return link && S_ISLNK(link->st_mode) && targetUntouched();
}

bool PlantedLink::targetUntouched() const
{
    // For a dangling link, untouched means the target is still absent; a save that followed the
    // link would have created it.
    if (m_dangling)
        return !statusOf(m_target);
    QFile target(m_target);
    return regularFileMode(m_target) == targetMode && target.open(QIODevice::ReadOnly)
           && target.readAll() == targetBytes;
}

std::optional<unsigned> PlantedLink::regularFileMode(const QString &path)
{
    const auto status = statusOf(path);
    if (!status || !S_ISREG(status->st_mode))
        return std::nullopt;
    // Masking with 07777 drops the file-type bits, leaving a value comparable to targetMode.
    return unsigned(status->st_mode & 07777);
}
