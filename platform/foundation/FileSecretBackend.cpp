/*
 * Keeps secrets as string values of one JSON object in a file. Each call reads the whole file,
 * changes the object and writes it back through StoredFile, and deletes the file once no entry is
 * left. An unreadable or non-object file counts as empty for write and remove, but read reports it
 * as failed.
 */
#include "platform/foundation/FileSecretBackend.h"

#include "platform/foundation/AppDataFolder.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/StoredFile.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

using namespace Qt::StringLiterals;

namespace platform {
namespace {

// The stored entries: none when there is no file, nothing when it could not be read or decoded.
std::optional<QJsonObject> entriesIn(const QString &filePath)
{
    QString error;
    const std::optional<StoredFile::Contents> stored = StoredFile::read(filePath, &error);
    // A missing file reads with no error text and becomes an empty object; an error text or bytes
    // that are not a JSON object give nothing.
    if (!stored)
        return error.isEmpty() ? std::optional<QJsonObject>(QJsonObject()) : std::nullopt;
    const QJsonDocument document = QJsonDocument::fromJson(stored->bytes);
    return document.isObject() ? std::optional<QJsonObject>(document.object()) : std::nullopt;
}

bool save(const QString &filePath, const QJsonObject &entries)
{
    // An empty object deletes the file instead of writing "{}"; a file that is already absent
    // counts as saved.
    if (entries.isEmpty())
        return !QFile::exists(filePath) || QFile::remove(filePath);
    const std::optional<QString> error = StoredFile::replace(filePath,
                                                             QJsonDocument(entries).toJson(QJsonDocument::Compact));
    if (error)
        log(u"Could not save the secrets file: "_s + *error);
    return !error;
}

} // namespace

FileSecretBackend::FileSecretBackend(const QString &filePath)
    : m_filePath(filePath)
{
}

QString FileSecretBackend::defaultFilePath()
{
    const QString folder = documentsDirectory();
    return folder.isEmpty() ? QString() : folder + "/secrets.json"_L1;
}

void FileSecretBackend::read(const QString &name, ReadDone done)
{
    const std::optional<QJsonObject> entries = entriesIn(m_filePath);
    const QJsonValue value = entries ? entries->value(name) : QJsonValue();
    // The second argument tells whether the file could be read at all, so a name missing from a
    // readable file differs from a file that could not be read.
    done(value.isString() ? std::optional<QString>(value.toString()) : std::nullopt, entries.has_value());
}

// An unreadable file holds nothing that could be kept: a change starts it afresh.
void FileSecretBackend::write(const QString &name, const QString &secret, Done done)
{
    QJsonObject entries = entriesIn(m_filePath).value_or(QJsonObject());
    entries.insert(name, secret);
    // An empty path, which defaultFilePath gives when there is no data folder, fails without
    // saving.
    done(!m_filePath.isEmpty() && save(m_filePath, entries));
}

void FileSecretBackend::remove(const QString &name, Done done)
{
    QJsonObject entries = entriesIn(m_filePath).value_or(QJsonObject());
    entries.remove(name);
    done(save(m_filePath, entries));
}

} // namespace platform
