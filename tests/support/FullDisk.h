#pragma once

#include <QString>
#include <csignal>
#include <sys/resource.h>

// Makes writing files in a folder fail as on a full disk, for as long as it lives. Where the test
// may mount file systems, the folder gets a small tmpfs of its own, which fill() fills up; where
// it may not, fill() lowers the process's file-size limit to nothing instead, so that the kernel
// fails every write to a file (EFBIG) just the same.
class FullDisk
{
public:
    explicit FullDisk(const QString &folder);
    ~FullDisk();
    FullDisk(const FullDisk &) = delete;
    FullDisk &operator=(const FullDisk &) = delete;

    // From now on no write in the folder succeeds; the files already there stay readable.
    void fill();
    bool isTmpfs() const { return m_mounted; }

private:
    QString m_folder;
    bool m_mounted = false;
    bool m_limited = false;
    rlimit m_savedLimit{};
    struct sigaction m_savedSignal
    {
    };
};
