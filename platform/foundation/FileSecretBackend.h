#pragma once

#include "platform/foundation/SecretBackend.h"

namespace platform {

// Secrets in one JSON file that only its owner may read or write (mode 0600), replaced as a whole
// on every change so that a crash never leaves half a file. For machines without a keychain.
class FileSecretBackend : public SecretBackend
{
public:
    explicit FileSecretBackend(const QString &filePath);

    // secrets.json in the app's data folder.
    static QString defaultFilePath();

    void read(const QString &name, ReadDone done) override;
    void write(const QString &name, const QString &secret, Done done) override;
    void remove(const QString &name, Done done) override;

private:
    QString m_filePath;
};

} // namespace platform
