#pragma once

#include "WatchedPipe.h"

#include <QByteArray>
#include <QMetaType>
#include <QString>
#include <QTemporaryDir>
#include <memory>
#include <optional>

// Something other than the app's own file planted where the app keeps one: a symbolic link leading
// to a file elsewhere or, dangling, to none, or a named pipe, which holds whoever opens it for
// reading until a writer comes. Reading must take it for no file, at once; saving must replace it
// itself and leave what a link leads to as it was.
class PlantedEntry
{
public:
    enum class Kind { LinkToAFile, DanglingLink, Pipe };

    // A table's rows over every kind: a column "planted".
    static void addRows();

    // A link to a file elsewhere leads to targetBytes: what the app would take for its own file.
    PlantedEntry(const QString &path, Kind kind, const QByteArray &targetBytes);

    // The console line that says the entry at the path was not read.
    QString setAsideLine() const;

    // Whether the entry stands at the path, as planted.
    bool isPlanted() const;
    // Whether what was planted was left alone: the file a link leads to still holds its bytes and
    // mode, or is still missing, and nobody was held in the pipe.
    bool leftAlone() const;

    // What stands at a path itself, a link not followed: a regular file's mode, or none for
    // anything else (a link, a pipe, a folder, nothing).
    static std::optional<unsigned> regularFileMode(const QString &path);

private:
    QTemporaryDir m_elsewhere;
    QString m_path;
    QString m_target;
    Kind m_kind;
    QByteArray m_targetBytes;
    std::unique_ptr<WatchedPipe> m_pipe;
};

Q_DECLARE_METATYPE(PlantedEntry::Kind)
