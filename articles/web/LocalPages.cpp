/*
 * Turns packaged page names into file addresses under a copy of the packaged Local folder in the
 * cache location, and checks whether a file address lies inside that copy.
 */
#include "articles/web/LocalPages.h"

#include "platform/foundation/Resources.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace {
QString servedFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/Local");
}

// Copies the packaged folder once per run, so the pages always match this build.
bool copyPackagedFolder()
{
    // The static runs its lambda once per process, so a failed copy is not retried until the next
    // run, and url keeps returning nullopt.
    static const bool copied = [] {
        const QString target = servedFolder();
        // Clearing the old copy first drops files an earlier run left behind.
        QDir(target).removeRecursively();
        QDirIterator files(QStringLiteral(":/Local"), QDir::Files, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            const QString source = files.next();
            // This keeps the path below the resource prefix: ":/Local/css/a.css" becomes target +
            // "/css/a.css".
            const QString destination = target + source.mid(QStringLiteral(":/Local").size());
            if (!QDir().mkpath(QFileInfo(destination).path()) || !QFile::copy(source, destination))
                return false;
        }
        return true;
    }();
    return copied;
}
} // namespace

std::optional<QUrl> LocalPages::url(const QString &name)
{
    // The page must exist among the packaged resources before the folder copy is attempted.
    if (!platform::Resources::localFilePath(name, QStringLiteral("html")) || !copyPackagedFolder())
        return std::nullopt;
    return QUrl::fromLocalFile(servedFolder() + u'/' + name + QStringLiteral(".html"));
}

bool LocalPages::contains(const QUrl &url)
{
    if (!url.isLocalFile())
        return false;
    // Canonical paths resolve links and ".." and come back empty for files that do not exist, so
    // such addresses fail. The trailing slash keeps a sibling such as "Local2", and the folder
    // itself, from matching.
    const QString folder = QFileInfo(servedFolder()).canonicalFilePath();
    const QString path = QFileInfo(url.toLocalFile()).canonicalFilePath();
    return !folder.isEmpty() && !path.isEmpty() && path.startsWith(folder + u'/');
}
