#pragma once

#include "platform/foundation/SecretBackend.h"

#include <QObject>
#include <QString>
#include <deque>
#include <functional>
#include <memory>
#include <optional>

namespace platform {

// The app's store for secrets such as login tokens, never the settings file. It uses the desktop's
// keychain when a first read there answers, otherwise an owner-only file in the app's data folder.
// Every completion runs once, on the main thread, in a later turn, and is dropped with its context
// (none wanted: pass no context). Operations take effect in the order they were asked for, so a
// read sees every write asked for before it.
class SecretStore
{
public:
    using ReadCompletion = std::function<void(const std::optional<QString> &secret)>;
    using WriteCompletion = std::function<void(bool done)>;

    // How long the keychain may take to answer the first read before the file is used instead.
    static constexpr int keychainProbeMs = 5000;

    static SecretStore &shared();

    void read(const QString &name, QObject *context, ReadCompletion completion);
    void write(const QString &name, const QString &secret, QObject *context, WriteCompletion completion);
    void remove(const QString &name, QObject *context, WriteCompletion completion);

    // From now on keeps the secrets in backend instead of the one the store would choose; tests
    // use a file so that they never touch the machine's keychain.
    void useBackend(std::unique_ptr<SecretBackend> backend);

private:
    using Operation = std::function<void(SecretBackend &backend)>;

    SecretStore() = default;
    void perform(Operation operation);
    void chooseBackend();

    std::unique_ptr<SecretBackend> m_backend;
    std::deque<Operation> m_waiting; // asked for while the keychain is being tried
    bool m_probing = false;
};

} // namespace platform
