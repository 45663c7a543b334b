/*
 * Runs each secret operation as a QtKeychain job under the one service name, turning the job's
 * error into the arguments of done. Every call makes a job and hands it to run with the entry's
 * name. The job runs later, and run sets it to delete itself once it has finished.
 */
#include "platform/foundation/KeychainSecretBackend.h"

#include <QObject>
#include <qt6keychain/keychain.h>

namespace platform {
namespace {

// Starts job, which deletes itself once it has finished; finished runs once with it.
void run(QKeychain::Job *job, const QString &name, std::function<void(QKeychain::Job *job)> finished)
{
    job->setAutoDelete(true);
    job->setKey(name);
    QObject::connect(job, &QKeychain::Job::finished, job, std::move(finished));
    job->start();
}

} // namespace

KeychainSecretBackend::KeychainSecretBackend(const QString &service)
    : m_service(service)
{
}

void KeychainSecretBackend::read(const QString &name, ReadDone done)
{
    auto *job = new QKeychain::ReadPasswordJob(m_service);
    // The handler captures job because it needs textData from the ReadPasswordJob. The job is also
    // the connection's context, so the handler goes when the job does.
    run(job, name, [job, done = std::move(done)](QKeychain::Job *) {
        switch (job->error()) {
        case QKeychain::NoError:
            done(job->textData(), true);
            break;
        // A missing entry is still an answer: the keychain was reached, so answered is true with
        // no secret. Any other error means the backend could not be asked.
        case QKeychain::EntryNotFound:
            done(std::nullopt, true);
            break;
        default:
            done(std::nullopt, false);
        }
    });
}

void KeychainSecretBackend::write(const QString &name, const QString &secret, Done done)
{
    auto *job = new QKeychain::WritePasswordJob(m_service);
    job->setTextData(secret);
    run(job, name,
        [done = std::move(done)](QKeychain::Job *finished) { done(finished->error() == QKeychain::NoError); });
}

void KeychainSecretBackend::remove(const QString &name, Done done)
{
    auto *job = new QKeychain::DeletePasswordJob(m_service);
    run(job, name, [done = std::move(done)](QKeychain::Job *finished) {
        // Removing an entry that is not there counts as done.
        done(finished->error() == QKeychain::NoError || finished->error() == QKeychain::EntryNotFound);
    });
}

} // namespace platform
