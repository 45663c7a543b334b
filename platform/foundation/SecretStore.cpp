/*
 * Sends every secret operation through perform. Until there is a backend, operations queue in
 * m_waiting, and the first one starts chooseBackend, which races a keychain read against a timer.
 * useBackend installs the winner, or a backend given from outside, and then replays the queue in
 * order. Completions are wrapped by deliverTo, so callers hear back on the main thread, in a later
 * turn, and only while their context lives.
 */
#include "platform/foundation/SecretStore.h"

#include "platform/foundation/FileSecretBackend.h"
#include "platform/foundation/KeychainSecretBackend.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Queues.h"

#include <QCoreApplication>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace platform {
namespace {

// A completion bound to its context: later, on the main thread, and only while context lives.
template <typename... Args>
std::function<void(Args...)> deliverTo(QObject *context, std::function<void(Args...)> completion)
{
    // Without a context or a completion, the result is a callable that does nothing, so a backend
    // can always call done.
    if (!context || !completion)
        return [](Args...) {};
    QPointer<QObject> guard(context);
    return [guard, completion = std::move(completion)](Args... args) {
        // The context is checked here, when the backend answers, and again by runOnMain when the
        // queued call is due.
        if (guard)
            runOnMain(guard, [completion, args...] { completion(args...); });
    };
}

} // namespace

SecretStore &SecretStore::shared()
{
    // Created on first use and never deleted.
    static SecretStore *instance = new SecretStore;
    return *instance;
}

void SecretStore::read(const QString &name, QObject *context, ReadCompletion completion)
{
    auto done = deliverTo(context, std::move(completion));
    perform([name, done](SecretBackend &backend) {
        // The answered flag is dropped here: the caller gets no secret both when there is no entry
        // and when the backend failed.
        backend.read(name, [done](const std::optional<QString> &secret, bool) { done(secret); });
    });
}

void SecretStore::write(const QString &name, const QString &secret, QObject *context, WriteCompletion completion)
{
    auto done = deliverTo(context, std::move(completion));
    perform([name, secret, done](SecretBackend &backend) { backend.write(name, secret, done); });
}

void SecretStore::remove(const QString &name, QObject *context, WriteCompletion completion)
{
    auto done = deliverTo(context, std::move(completion));
    perform([name, done](SecretBackend &backend) { backend.remove(name, done); });
}

void SecretStore::useBackend(std::unique_ptr<SecretBackend> backend)
{
    m_backend = std::move(backend);
    // Clearing m_probing makes a probe that is still pending return without effect, so a backend
    // given meanwhile is not replaced.
    m_probing = false;
    while (!m_waiting.empty()) {
        const Operation operation = std::move(m_waiting.front());
        m_waiting.pop_front();
        operation(*m_backend);
    }
}

void SecretStore::perform(Operation operation)
{
    if (m_backend) {
        operation(*m_backend);
        return;
    }
    m_waiting.push_back(std::move(operation));
    // Only the first operation that finds no backend starts a probe; later ones just wait in the
    // queue.
    if (!m_probing)
        chooseBackend();
}

// The keychain may be missing, locked away or silent (no secret service on the bus): only one that
// answers a read in time is used. Whichever comes first decides; a backend given meanwhile wins.
void SecretStore::chooseBackend()
{
    m_probing = true;
    // Through the shared pointer, both callbacks keep the keychain alive, and decide can move it
    // into the store.
    auto keychain = std::make_shared<std::unique_ptr<SecretBackend>>(
        std::make_unique<KeychainSecretBackend>(QCoreApplication::applicationName()));
    // decide can be called twice, once by the timer and once by the read, and only the first call
    // counts. Example: the keychain answers after 1200 ms, so it is used, and the timer's call at
    // 5000 ms returns at once. A read that fails with answered false picks the file at once.
    auto decide = [this, keychain](bool keychainAnswered) {
        if (!m_probing)
            return;
        if (keychainAnswered) {
            useBackend(std::move(*keychain));
            return;
        }
        platform::log(u"No keychain answered: secrets are kept in the app's data folder"_s);
        useBackend(std::make_unique<FileSecretBackend>(FileSecretBackend::defaultFilePath()));
    };
    QTimer::singleShot(keychainProbeMs, QCoreApplication::instance(), [decide] { decide(false); });
    (*keychain)->read(u"probe"_s, [decide](const std::optional<QString> &, bool answered) { decide(answered); });
}

} // namespace platform
