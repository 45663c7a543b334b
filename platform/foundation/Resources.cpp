/*
 * Finds packaged files from bare names. localFilePath and image test every name with isBareName
 * before building a ":/" path. readLocalFile goes through localFilePath and then readFile.
 */
#include "platform/foundation/Resources.h"

#include <QFile>

namespace platform {

bool Resources::isBareName(const QString &name)
{
    // An empty name is refused, and so is any name containing "..", even "a..b", or a ":".
    return !name.isEmpty() && !name.contains(u'/') && !name.contains(u'\\') && !name.contains(QLatin1String(".."))
           && !name.contains(u':');
}

std::optional<QString> Resources::localFilePath(const QString &name, const QString &type)
{
    if (!isBareName(name) || !isBareName(type))
        return std::nullopt;
    const QString path = QStringLiteral(":/Local/%1.%2").arg(name, type);
    if (!QFile::exists(path))
        return std::nullopt;
    return path;
}

std::optional<QByteArray> Resources::readLocalFile(const QString &name, const QString &type)
{
    const auto path = localFilePath(name, type);
    if (!path)
        return std::nullopt;
    // mid(2) drops the ":/" prefix because readFile puts it back.
    return readFile(path->mid(2));
}

std::optional<QByteArray> Resources::readFile(const QString &path)
{
    QFile file(QStringLiteral(":/") + path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll();
}

QIcon Resources::image(const QString &name)
{
    if (!isBareName(name))
        return {};
    // svg is tried before png, so when both exist the svg is used.
    for (const char *suffix : {".svg", ".png"}) {
        const QString path = QStringLiteral(":/images/") + name + QLatin1String(suffix);
        if (QFile::exists(path))
            return QIcon(path);
    }
    return {};
}

} // namespace platform
