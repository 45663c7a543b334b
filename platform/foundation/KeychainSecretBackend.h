#pragma once

#include "platform/foundation/SecretBackend.h"

namespace platform {

// Secrets in the desktop's keychain (the secret service or the wallet), one entry per name under
// the application's name.
class KeychainSecretBackend : public SecretBackend
{
public:
    explicit KeychainSecretBackend(const QString &service);

    void read(const QString &name, ReadDone done) override;
    void write(const QString &name, const QString &secret, Done done) override;
    void remove(const QString &name, Done done) override;

private:
    QString m_service;
};

} // namespace platform
