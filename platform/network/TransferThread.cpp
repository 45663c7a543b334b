/*
 * Runs one process-wide thread that carries every Transfer through libcurl's multi interface.
 * Other threads post Start, Cancel and Resume commands under m_mutex and wake the multi handle;
 * the loop applies them, drives curl_multi_perform, ends the transfers curl reports done, and
 * polls curl's sockets together with the HostResolver's. Names are looked up by HostResolver and
 * handed to curl through CURLOPT_RESOLVE, so curl is not to start a lookup itself. m_carried,
 * keyed by the Transfer's address, holds a shared_ptr that keeps each Transfer alive while curl's
 * callbacks use it; erasing an entry frees its easy handle and lists. stop() runs at application
 * exit, ends the loop and cleans curl up.
 */
#include "platform/network/TransferThread.h"

#include "platform/foundation/ApplicationExit.h"
#include "platform/network/HostResolver.h"
#include "platform/network/Transfer.h"
#include "platform/network/TrustStore.h"

#include <QHostAddress>
#include <curl/curl.h>

using namespace Qt::StringLiterals;

namespace platform {
namespace {

// The longest the thread sleeps without looking at its commands, should a wake-up go astray.
constexpr int longestWaitMs = 1000;
// How long curl keeps the addresses it was given for a server: longer than any request waits for a
// connection, so that it never looks a name up by itself.
constexpr long addressesKeptSeconds = 600;

// Guards running and stopped, which are each set once for the process.
std::mutex instanceMutex;
TransferThread *running = nullptr;
bool stopped = false;

// CURLE_PARTIAL_FILE defers to the Transfer, which knows the body it announced; any code not
// listed becomes UnknownNetworkError.
Transfer::Failure failureOf(CURLcode code, const Transfer &transfer)
{
    switch (code) {
    case CURLE_COULDNT_RESOLVE_HOST:
        return {QNetworkReply::HostNotFoundError, {}};
    case CURLE_COULDNT_CONNECT:
        return {QNetworkReply::ConnectionRefusedError, {}};
    case CURLE_OPERATION_TIMEDOUT:
        return {QNetworkReply::TimeoutError, {}};
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_ISSUER_ERROR:
    case CURLE_USE_SSL_FAILED:
        return {QNetworkReply::SslHandshakeFailedError, {}};
    case CURLE_PARTIAL_FILE:
        return transfer.cutShort();
    case CURLE_GOT_NOTHING:
    case CURLE_RECV_ERROR:
    case CURLE_SEND_ERROR:
        return {QNetworkReply::RemoteHostClosedError, {}};
    default:
        return {QNetworkReply::UnknownNetworkError, {}};
    }
}

Transfer &transferOf(void *data)
{
    // The pointer curl passes back is the Transfer set as HEADERDATA, WRITEDATA, XFERINFODATA and
    // PRIVATE in carry().
    return *static_cast<Transfer *>(data);
}

size_t takeHeader(char *bytes, size_t, size_t count, void *transfer)
{
    // Returning 0 instead of count makes curl abort the transfer with a write error.
    return transferOf(transfer).takeHeaderLine(QByteArrayView(bytes, qsizetype(count))) ? count : 0;
}

size_t takeBody(char *bytes, size_t, size_t count, void *transfer)
{
    // HeldBack pauses receiving until a Resume command calls curl_easy_pause with CURLPAUSE_CONT;
    // Refused returns 0, which curl treats as a write error.
    switch (transferOf(transfer).takeBody(QByteArrayView(bytes, qsizetype(count)))) {
    case Transfer::Taken::All:
        return count;
    case Transfer::Taken::HeldBack:
        return CURL_WRITEFUNC_PAUSE;
    case Transfer::Taken::Refused:
        break;
    }
    return 0;
}

int noteProgress(void *transfer, curl_off_t, curl_off_t, curl_off_t, curl_off_t sent)
{
    // Only the uploaded count is used; returning 0 lets the transfer go on.
    transferOf(transfer).noteSent(sent);
    return 0;
}

CURLcode checkAgainstTrust(CURL *, void *context, void *trust)
{
    // The certificates TrustStore holds are put into each TLS context before its handshake.
    static_cast<TrustStore *>(trust)->apply(static_cast<ssl_ctx_st *>(context));
    return CURLE_OK;
}

// Every name comes with its addresses: a lookup curl would start by itself (on a thread of its own)
// fails instead.
int refuseOwnLookup(void *, void *, void *)
{
    return 1;
}

} // namespace

// A transfer on its way: its easy handle and the lists it points into.
struct TransferThread::Carried
{
    std::shared_ptr<Transfer> transfer;
    CURL *easy = nullptr;
    curl_slist *headers = nullptr;
    curl_slist *addresses = nullptr;

    // The handle is removed from the multi handle in drop() before this runs; a null handle, as
    // for a transfer still awaiting its name, is a no-op for curl_easy_cleanup.
    ~Carried()
    {
        curl_easy_cleanup(easy);
        curl_slist_free_all(headers);
        curl_slist_free_all(addresses);
    }
};

TransferThread &TransferThread::instance()
{
    const std::lock_guard lock(instanceMutex);
    // Created lazily under the lock, so stop is registered for the exit only once.
    if (!running) {
        // Kept for the process: once stopped, it still ends what it is given.
        running = new TransferThread;
        atApplicationExit(ExitStage::Transfers, &TransferThread::stop);
    }
    return *running;
}

void TransferThread::stop()
{
    TransferThread *thread = nullptr;
    {
        const std::lock_guard lock(instanceMutex);
        // A second call, or one before any instance exists, does nothing.
        if (!running || stopped)
            return;
        stopped = true;
        thread = running;
    }
    {
        const std::lock_guard lock(thread->m_mutex);
        // Set under m_mutex so that post() sees it; the wake-up cuts curl_multi_poll short so the
        // loop notices at once.
        thread->m_stopping = true;
        curl_multi_wakeup(thread->m_multi);
    }
    // curl's handles are cleaned up only once the thread, their sole user, has ended.
    thread->m_thread->wait();
    curl_multi_cleanup(thread->m_multi);
    curl_share_cleanup(thread->m_share);
    curl_global_cleanup();
}

TransferThread::TransferThread()
{
    curl_global_init(CURL_GLOBAL_DEFAULT);
    m_multi = curl_multi_init();
    curl_multi_setopt(m_multi, CURLMOPT_MAX_TOTAL_CONNECTIONS, maxConnections);
    curl_multi_setopt(m_multi, CURLMOPT_MAX_HOST_CONNECTIONS, maxConnectionsPerHost);
    curl_multi_setopt(m_multi, CURLMOPT_MAXCONNECTS, maxIdleConnections);
    // Every transfer's TLS sessions are kept for the next connection to the same server.
    m_share = curl_share_init();
    // Only TLS sessions are shared between the easy handles.
    curl_share_setopt(m_share, CURLSHOPT_SHARE, CURL_LOCK_DATA_SSL_SESSION);
    m_thread.reset(QThread::create([this] { run(); }));
    m_thread->setObjectName(u"Transfers"_s);
    m_thread->start();
}

void TransferThread::start(std::shared_ptr<Transfer> transfer)
{
    post(Command::Start, std::move(transfer));
}

void TransferThread::cancel(std::shared_ptr<Transfer> transfer)
{
    post(Command::Cancel, std::move(transfer));
}

void TransferThread::resume(std::shared_ptr<Transfer> transfer)
{
    post(Command::Resume, std::move(transfer));
}

void TransferThread::post(Command command, std::shared_ptr<Transfer> transfer)
{
    {
        const std::lock_guard lock(m_mutex);
        // The wake-up interrupts curl_multi_poll so the command is applied without waiting out the
        // poll.
        if (!m_stopping) {
            m_commands.emplace_back(command, std::move(transfer));
            curl_multi_wakeup(m_multi);
            return;
        }
    }
    // Once stopping, a Start ends at once with a failure so that its reply still finishes; Cancel
    // and Resume are dropped.
    if (command == Command::Start)
        transfer->end(Transfer::Failure{QNetworkReply::OperationCanceledError, u"The application is ending"_s});
}

void TransferThread::run()
{
    // Made on this thread, the only one that uses them.
    m_resolver = std::make_unique<HostResolver>();
    m_trust = std::make_unique<TrustStore>();
    std::vector<curl_waitfd> waits;
    for (;;) {
        decltype(m_commands) commands;
        {
            const std::lock_guard lock(m_mutex);
            if (m_stopping)
                break;
            // Swapped out under the lock, so commands are applied in order without holding it
            // while curl runs.
            commands.swap(m_commands);
        }
        for (const auto &[command, transfer] : commands)
            apply(command, transfer);
        int stillRunning = 0;
        // curl's callbacks, and so every Transfer's transfer-thread side, run inside this call on
        // this thread.
        curl_multi_perform(m_multi, &stillRunning);
        finishDone();

        const QList<HostResolver::Watch> watches = m_resolver->watches();
        waits.clear();
        for (const HostResolver::Watch &watch : watches)
            waits.push_back(
                {watch.socket, short((watch.read ? CURL_WAIT_POLLIN : 0) | (watch.write ? CURL_WAIT_POLLOUT : 0)), 0});
        // The resolver's sockets wait alongside curl's, and the resolver's own wait, given
        // longestWaitMs, bounds the poll.
        curl_multi_poll(m_multi, waits.data(), unsigned(waits.size()), m_resolver->waitMs(longestWaitMs), nullptr);
        QList<HostResolver::Watch> ready;
        for (const curl_waitfd &wait : waits) {
            // revents is filled by curl_multi_poll for each extra socket.
            if (wait.revents)
                ready.append({wait.fd, bool(wait.revents & CURL_WAIT_POLLIN), bool(wait.revents & CURL_WAIT_POLLOUT)});
        }
        m_resolver->process(ready);
    }
    // Every connection closes with its transfer; a reply still waiting hears no more.
    while (!m_carried.empty())
        drop(m_carried.begin()->first);
    m_resolver.reset();
    m_trust.reset();
}

void TransferThread::apply(Command command, const std::shared_ptr<Transfer> &transfer)
{
    switch (command) {
    case Command::Start:
        begin(transfer);
        break;
    case Command::Cancel:
        drop(transfer.get());
        break;
    case Command::Resume:
        // A resume for a transfer no longer carried, or still awaiting its name and so without a
        // handle, is ignored.
        if (const auto carried = m_carried.find(transfer.get()); carried != m_carried.end() && carried->second->easy)
            curl_easy_pause(carried->second->easy, CURLPAUSE_CONT);
        break;
    }
}

void TransferThread::begin(const std::shared_ptr<Transfer> &transfer)
{
    auto carried = std::make_unique<Carried>();
    carried->transfer = transfer;
    // Entered before the lookup, so a Cancel arriving meanwhile erases it and the lookup's answer
    // is then ignored.
    m_carried.emplace(transfer.get(), std::move(carried));
    const QByteArray &host = transfer->request().host;
    // A host that is already a numeric address needs no lookup.
    if (!QHostAddress(QString::fromLatin1(host)).isNull()) {
        carry(transfer.get(), {});
        return;
    }
    m_resolver->resolve(host, [this, weak = std::weak_ptr(transfer)](const QByteArray &addresses) {
        const std::shared_ptr<Transfer> waiting = weak.lock();
        if (!waiting || !m_carried.count(waiting.get()))
            return; // cancelled while its name was looked up
        if (!addresses.isEmpty())
            return carry(waiting.get(), addresses);
        // An empty answer fails the transfer; with no handle yet, erasing the entry is all the
        // cleanup needed.
        waiting->end(Transfer::Failure{QNetworkReply::HostNotFoundError, {}});
        m_carried.erase(waiting.get());
    });
}

void TransferThread::carry(Transfer *transfer, const QByteArray &addresses)
{
    Carried &carried = *m_carried.at(transfer);
    const Transfer::Request &request = transfer->request();
    for (const auto &[name, value] : request.headers)
        carried.headers = curl_slist_append(carried.headers, (name + ": " + value).constData());
    // curl would ask a server to confirm before a large body; the answer then comes late for nothing.
    carried.headers = curl_slist_append(carried.headers, "Expect:");

    CURL *easy = carried.easy = curl_easy_init();
    // Lets finishDone find the Transfer from the finished handle.
    curl_easy_setopt(easy, CURLOPT_PRIVATE, transfer);
    curl_easy_setopt(easy, CURLOPT_URL, request.url.constData());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L); // the reply follows redirects by the app's rules
    curl_easy_setopt(easy, CURLOPT_PROXY, "");          // nor does an environment's proxy setting take effect
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, carried.headers);
    if (!addresses.isEmpty()) {
        carried.addresses = curl_slist_append(
            nullptr, ('+' + request.host + ':' + QByteArray::number(request.port) + ':' + addresses).constData());
        curl_easy_setopt(easy, CURLOPT_RESOLVE, carried.addresses);
        curl_easy_setopt(easy, CURLOPT_DNS_CACHE_TIMEOUT, addressesKeptSeconds);
        curl_easy_setopt(easy, CURLOPT_RESOLVER_START_FUNCTION, &refuseOwnLookup);
    }
    curl_easy_setopt(easy, CURLOPT_QUICK_EXIT, 1L);
    curl_easy_setopt(easy, CURLOPT_SHARE, m_share);
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &takeHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, transfer);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &takeBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer);
    curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, &noteProgress);
    curl_easy_setopt(easy, CURLOPT_XFERINFODATA, transfer);
    if (request.url.startsWith("https:")) {
        m_trust->refresh();
        // With no bundle file or path, trust comes from what checkAgainstTrust applies; the store
        // is refreshed before each https transfer.
        curl_easy_setopt(easy, CURLOPT_CAINFO, nullptr);
        curl_easy_setopt(easy, CURLOPT_CAPATH, nullptr);
        curl_easy_setopt(easy, CURLOPT_SSL_CTX_FUNCTION, &checkAgainstTrust);
        curl_easy_setopt(easy, CURLOPT_SSL_CTX_DATA, m_trust.get());
    }
    if (request.method == "HEAD") {
        // HEAD asks for no body; GET is curl's default.
        curl_easy_setopt(easy, CURLOPT_NOBODY, 1L);
    } else if (request.method != "GET") {
        // The size is given explicitly so a body with zero bytes in it goes whole; curl does not
        // copy it, and the Transfer that owns it lives as long as its Carried entry.
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(request.body.size()));
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, request.body.constData());
        // Any method other than POST goes out as a custom request carrying the same body.
        if (request.method != "POST")
            curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, request.method.constData());
    }
    curl_multi_add_handle(m_multi, easy);
}

void TransferThread::finishDone()
{
    int left = 0;
    while (const CURLMsg *message = curl_multi_info_read(m_multi, &left)) {
        if (message->msg != CURLMSG_DONE)
            continue;
        void *transfer = nullptr;
        // The Transfer is found through CURLOPT_PRIVATE, set in carry().
        curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer);
        Transfer &ended = transferOf(transfer);
        const CURLcode result = message->data.result;
        // CURLE_OK ends it whole; any other code ends it with the mapped failure, which
        // Transfer::end ranks after a refusal of its own.
        ended.end(result == CURLE_OK ? std::nullopt : std::optional(failureOf(result, ended)));
        // Ended before it is dropped, so the reply hears of the end and then sends no cancel.
        drop(&ended);
    }
}

void TransferThread::drop(Transfer *transfer)
{
    const auto carried = m_carried.find(transfer);
    // A transfer no longer carried, for instance a Cancel arriving after it ended, is ignored.
    if (carried == m_carried.end())
        return;
    // A transfer whose answer has not ended takes its connection with it.
    if (carried->second->easy)
        curl_multi_remove_handle(m_multi, carried->second->easy);
    // Erasing frees the handle and its lists, and lets go of this thread's share of the Transfer.
    m_carried.erase(carried);
}

} // namespace platform
