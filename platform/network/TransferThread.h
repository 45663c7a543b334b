#pragma once

#include <QByteArray>
#include <QThread>
#include <deque>
#include <memory>
#include <mutex>
#include <unordered_map>

namespace platform {

class HostResolver;
class Transfer;
class TrustStore;

// The one thread that carries every transfer of the app, whatever the number of servers: HTTP over
// libcurl's multi interface, names looked up on the same thread (HostResolver), certificates checked
// against the system's trust (TrustStore). It holds at most maxConnections connections, and
// maxConnectionsPerHost to one server (a transfer beyond waits its turn), keeping idle ones a while
// for reuse; so its threads, sockets and descriptors have fixed bounds. A transfer it is told to
// cancel closes its connection at once, whatever its server goes on sending.
//
// Starts on first use. Once stopped, as the application ends, it ends every transfer it is given at
// once.
class TransferThread
{
public:
    static constexpr long maxConnections = 64;
    static constexpr long maxConnectionsPerHost = 6;
    static constexpr long maxIdleConnections = 32;

    static TransferThread &instance();
    // Ends every transfer and the thread, and waits for it.
    static void stop();

    // Any thread.
    void start(std::shared_ptr<Transfer> transfer);
    void cancel(std::shared_ptr<Transfer> transfer);
    // Goes on with a transfer it held back for its reader.
    void resume(std::shared_ptr<Transfer> transfer);

private:
    enum class Command { Start, Cancel, Resume };
    struct Carried;

    TransferThread();

    void post(Command command, std::shared_ptr<Transfer> transfer);
    void run();
    void apply(Command command, const std::shared_ptr<Transfer> &transfer);
    void begin(const std::shared_ptr<Transfer> &transfer);
    // Hands it to curl, which connects to the addresses given for its host (none for an address
    // that names its server itself).
    void carry(Transfer *transfer, const QByteArray &addresses);
    void finishDone();
    void drop(Transfer *transfer);

    std::mutex m_mutex; // guards the commands and whether it is stopping
    std::deque<std::pair<Command, std::shared_ptr<Transfer>>> m_commands;
    bool m_stopping = false;

    std::unique_ptr<QThread> m_thread;
    void *m_multi = nullptr; // made before the thread starts, cleaned up after it has ended
    // The thread's own.
    void *m_share = nullptr;
    std::unique_ptr<HostResolver> m_resolver;
    std::unique_ptr<TrustStore> m_trust;
    std::unordered_map<Transfer *, std::unique_ptr<Carried>> m_carried;
};

} // namespace platform
