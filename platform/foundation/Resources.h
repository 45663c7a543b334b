#pragma once

#include <QByteArray>
#include <QIcon>
#include <QString>
#include <optional>

namespace platform {

// Files packaged with the app. Names that select a packaged file come from configuration or the
// network, so only bare names are accepted: no separators, no "..".
class Resources
{
public:
    static bool isBareName(const QString &name);

    // Path of "Local/<name>.<type>" when the name is bare and the file is packaged.
    static std::optional<QString> localFilePath(const QString &name, const QString &type);
    static std::optional<QByteArray> readLocalFile(const QString &name, const QString &type);

    // Any packaged file by its path inside the resources (for example "style.css").
    static std::optional<QByteArray> readFile(const QString &path);

    // An image by name from "images/" (png or svg); a null icon when there is none.
    static QIcon image(const QString &name);
};

} // namespace platform
