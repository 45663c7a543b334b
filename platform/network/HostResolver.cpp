/*
 * Runs c-ares lookups on the caller's thread. resolve renews the channel if the settings file
 * changed while idle, answers from the cache, or queues the caller and starts one lookup per name.
 * The owning loop polls watches() and waitMs(), then calls process(); socketChanged keeps the
 * socket set current, and answered hands results to finish, which caches them and runs the
 * callbacks queued for the name.
 */
#include "platform/network/HostResolver.h"

#include <QFile>
#include <ares.h>
#include <arpa/inet.h>
#include <netinet/in.h>

namespace platform {
namespace {

constexpr int keptForMs = 60000;
// Beyond this many names kept, those expired go, and all of them if that is not enough.
constexpr qsizetype maxKept = 1000;

// A lookup's own name, handed to the library and back.
struct Lookup
{
    HostResolver *resolver;
    QByteArray host;
};

QByteArray addressesOf(const ares_addrinfo *result)
{
    QByteArrayList addresses;
    for (const ares_addrinfo_node *node = result ? result->nodes : nullptr; node; node = node->ai_next) {
        char text[INET6_ADDRSTRLEN] = {};
        if (node->ai_family == AF_INET) {
            const auto *address = reinterpret_cast<const sockaddr_in *>(node->ai_addr);
            inet_ntop(AF_INET, &address->sin_addr, text, sizeof text);
            addresses.append(text);
        } else if (node->ai_family == AF_INET6) {
            const auto *address = reinterpret_cast<const sockaddr_in6 *>(node->ai_addr);
            inet_ntop(AF_INET6, &address->sin6_addr, text, sizeof text);
            addresses.append('[' + QByteArray(text) + ']');
        }
    }
    // A name with many records is asked for every socket type: each address comes more than once.
    QByteArrayList distinct;
    for (const QByteArray &address : std::as_const(addresses)) {
        if (!distinct.contains(address))
            distinct.append(address);
    }
    return distinct.join(',');
}

// The settings as they stand, read whole: a file of a few lines.
QByteArray settingsNow(const QString &path)
{
    QFile file(path);
    // An unreadable file reads as empty, so it compares equal to any other empty or unreadable
    // read.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

HostResolver::HostResolver(const QString &settings, int nameServerPort)
    : m_settings(settings)
    , m_nameServerPort(nameServerPort)
{
    ares_library_init(ARES_LIB_INIT_ALL);
    open();
}

HostResolver::~HostResolver()
{
    // Set before close so that the answers ares_destroy gives pending lookups skip finish and run
    // no callback.
    m_ending = true;
    close(); // answers every lookup under way, which tells no one any more
    ares_library_cleanup();
}

void HostResolver::open()
{
    m_settingsRead = settingsNow(m_settings);
    QByteArray path = m_settings.toLocal8Bit();
    ares_options options{};
    options.sock_state_cb = &HostResolver::socketChanged;
    options.sock_state_cb_data = this;
    options.resolvconf_path = path.data();
    options.udp_port = ushort(m_nameServerPort);
    options.tcp_port = ushort(m_nameServerPort);
    const int given = ARES_OPT_SOCK_STATE_CB | ARES_OPT_RESOLVCONF
                      | (m_nameServerPort > 0 ? ARES_OPT_UDP_PORT | ARES_OPT_TCP_PORT : 0);
    if (ares_init_options(&m_channel, &options, given) != ARES_SUCCESS)
        m_channel = nullptr; // every lookup then finds nothing
}

void HostResolver::close()
{
    if (m_channel)
        ares_destroy(std::exchange(m_channel, nullptr));
    m_watches.clear();
}

void HostResolver::renewOnChangedSettings()
{
    // While callers wait the file is not even read; otherwise it is read on every resolve and
    // compared byte for byte.
    if (!m_waiting.isEmpty() || settingsNow(m_settings) == m_settingsRead)
        return;
    close();
    m_kept.clear(); // another network's servers may answer otherwise
    open();
}

void HostResolver::resolve(const QByteArray &host, Done done)
{
    renewOnChangedSettings();
    // Expired entries stay in m_kept and are only skipped here; finish replaces or prunes them.
    if (const auto kept = m_kept.constFind(host); kept != m_kept.cend() && !kept->expiry.hasExpired()) {
        done(kept->addresses);
        return;
    }
    if (!m_channel) {
        done({});
        return;
    }
    std::vector<Done> &waiting = m_waiting[host];
    waiting.push_back(std::move(done));
    // Only the first caller for a name starts a lookup; later ones wait in the same list for its
    // answer.
    if (waiting.size() > 1)
        return; // looked up already
    ares_addrinfo_hints hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_flags = ARES_AI_ENVHOSTS;
    // The Lookup is freed by answered, which takes ownership of it.
    ares_getaddrinfo(m_channel, host.constData(), nullptr, &hints, &HostResolver::answered, new Lookup{this, host});
}

int HostResolver::waitMs(int upperMs)
{
    if (!m_channel || m_watches.isEmpty())
        return upperMs;
    timeval upper{upperMs / 1000, (upperMs % 1000) * 1000};
    timeval next{};
    const timeval *due = ares_timeout(m_channel, &upper, &next);
    // ares_timeout points at whichever of upper and its own next timeout is sooner; microseconds
    // round up, so 1500 µs gives 2 ms and the wait never ends before the timeout is due.
    return int(due->tv_sec * 1000 + (due->tv_usec + 999) / 1000);
}

void HostResolver::process(const QList<Watch> &ready)
{
    if (!m_channel)
        return;
    for (const Watch &watch : ready)
        ares_process_fd(m_channel, watch.read ? watch.socket : ARES_SOCKET_BAD,
                        watch.write ? watch.socket : ARES_SOCKET_BAD);
    ares_process_fd(m_channel, ARES_SOCKET_BAD, ARES_SOCKET_BAD); // what has timed out
}

void HostResolver::socketChanged(void *resolver, int socket, int readable, int writable)
{
    auto *self = static_cast<HostResolver *>(resolver);
    // With neither direction wanted, c-ares is done with the socket, so it leaves the watch set.
    if (readable || writable)
        self->m_watches.insert(socket, {socket, bool(readable), bool(writable)});
    else
        self->m_watches.remove(socket);
}

void HostResolver::answered(void *lookup, int status, int, ares_addrinfo *result)
{
    // Owning the Lookup here frees it on every path.
    const std::unique_ptr<Lookup> answeredLookup(static_cast<Lookup *>(lookup));
    const QByteArray addresses = status == ARES_SUCCESS ? addressesOf(result) : QByteArray();
    ares_freeaddrinfo(result);
    if (!answeredLookup->resolver->m_ending)
        answeredLookup->resolver->finish(answeredLookup->host, addresses);
}

void HostResolver::finish(const QByteArray &host, const QByteArray &addresses)
{
    // Only found addresses are kept, so a failed lookup is tried again on the next resolve.
    if (!addresses.isEmpty()) {
        // At 1000 entries the expired ones go first; if all are still live, the whole cache is
        // cleared.
        if (m_kept.size() >= maxKept) {
            m_kept.removeIf([](const auto &entry) { return entry.value().expiry.hasExpired(); });
            if (m_kept.size() >= maxKept)
                m_kept.clear();
        }
        m_kept.insert(host, {addresses, QDeadlineTimer(keptForMs)});
    }
    // take removes the waiting list before the callbacks run, so a callback that resolves the same
    // name again starts a new lookup instead of joining the list being walked.
    for (const Done &done : m_waiting.take(host))
        done(addresses);
}

} // namespace platform
