/*
 * Makes a folder act as a full disk: the constructor mounts a 64 KiB tmpfs on it when it can, and
 * fill() either writes a filler file until the tmpfs has no room or, without the mount, sets the
 * process's file-size limit to zero so that writes fail. The destructor undoes whichever was done,
 * restoring the saved limit and SIGXFSZ handler and detaching the mount.
 */
#include "FullDisk.h"

#include <QDir>
#include <QFile>
#include <QtGlobal>
#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

FullDisk::FullDisk(const QString &folder)
    : m_folder(folder)
{
    QDir().mkpath(folder);
    const QByteArray path = QFile::encodeName(folder);
    // A run that crashed may have left its file system here.
    ::umount2(path.constData(), MNT_DETACH);
    // Mounting usually needs privileges; on failure m_mounted stays false and fill() uses the
    // file-size limit instead.
    m_mounted = ::mount("tmpfs", path.constData(), "tmpfs", MS_NOSUID | MS_NODEV | MS_NOEXEC, "size=64k,mode=0700")
                == 0;
    if (!m_mounted)
        qInfo("No tmpfs can be mounted here: a file-size limit fails the writes instead");
}

FullDisk::~FullDisk()
{
    if (m_limited) {
        ::setrlimit(RLIMIT_FSIZE, &m_savedLimit);
        ::sigaction(SIGXFSZ, &m_savedSignal, nullptr);
    }
    if (m_mounted)
        ::umount2(QFile::encodeName(m_folder).constData(), MNT_DETACH);
}

void FullDisk::fill()
{
    if (m_mounted) {
        const QByteArray filler = QFile::encodeName(m_folder + QStringLiteral("/filler"));
        const int file = ::open(filler.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        if (file < 0)
            qFatal("Cannot fill the tmpfs in %s", filler.constData());
        const QByteArray block(4096, 'f');
        // Writes until write returns 0 or fails, normally with ENOSPC once the 64k are used up.
        while (::write(file, block.constData(), size_t(block.size())) > 0) {
        }
        ::close(file);
        return;
    }
    // Past the limit a write fails with EFBIG, and the signal it would also raise is ignored.
    struct sigaction ignore
    {
    };
    ignore.sa_handler = SIG_IGN;
    ::sigaction(SIGXFSZ, &ignore, &m_savedSignal);
    ::getrlimit(RLIMIT_FSIZE, &m_savedLimit);
    // Only the soft limit drops to 0 and the hard limit is kept, so the destructor can raise it
    // back.
    rlimit none = m_savedLimit;
    none.rlim_cur = 0;
    ::setrlimit(RLIMIT_FSIZE, &none);
    m_limited = true;
}
