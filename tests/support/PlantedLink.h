#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>
#include <optional>

// A symbolic link planted where the app keeps a file, leading to a file elsewhere or, dangling, to
// none: saving the file must replace the link itself and leave what it leads to as it was.
class PlantedLink
{
public:
    // A table's rows over both kinds of link: a bool column "dangling".
    static void addRows();

    PlantedLink(const QString &path, bool dangling);

    // Whether the link stands at the path, as planted.
    bool isPlanted() const;
    // Whether the file the link leads to still holds its bytes and mode, or is still missing.
    bool targetUntouched() const;

    // What stands at a path itself, a link not followed: a regular file's mode, or none for
    // anything else (a link, a folder, nothing).
    static std::optional<unsigned> regularFileMode(const QString &path);

private:
    QTemporaryDir m_elsewhere;
    QString m_path;
    QString m_target;
    bool m_dangling;
};
