#pragma once

#include <QByteArray>
#include <QDeadlineTimer>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringView>
#include <functional>
#include <vector>

struct ares_addrinfo;
struct ares_channeldata;

namespace platform {

// Looks host names up for the transfer thread, on that thread and without a thread of its own: the
// hosts file, then the system's name servers, over sockets the thread watches with its own. So
// however many names are looked up at once, and however slowly their servers answer, a lookup
// costs a socket and holds nothing else up. An answer is kept for a minute, and a name asked for
// again while it is looked up waits for the same lookup. The name servers are read from the
// system's settings again once those have changed (as they do when the machine joins another
// network), as soon as no lookup is under way. (As its library allows, CARES_HOSTS in the
// environment names another hosts file.) One thread's alone.
class HostResolver
{
public:
    static constexpr QStringView systemSettings = u"/etc/resolv.conf";

    // The addresses found, as "a.b.c.d,[v6::address]"; empty when there are none.
    using Done = std::function<void(const QByteArray &addresses)>;

    // The sockets of lookups under way, and what each waits for.
    struct Watch
    {
        int socket;
        bool read;
        bool write;
    };

    // settings: the file that names the name servers; nameServerPort: the port they answer on
    // (0: the one the settings give, as the system's do).
    explicit HostResolver(const QString &settings = systemSettings.toString(), int nameServerPort = 0);
    ~HostResolver();
    HostResolver(const HostResolver &) = delete;
    HostResolver &operator=(const HostResolver &) = delete;

    // Answers done, at once from what is kept or in a later process().
    void resolve(const QByteArray &host, Done done);

    QList<Watch> watches() const { return m_watches.values(); }
    // How long the thread may wait for its sockets before process() is due, at most upperMs.
    int waitMs(int upperMs);
    // After the wait: serves the sockets that are ready and the lookups whose time is up.
    void process(const QList<Watch> &ready);

private:
    // Reads the settings anew once they have changed and nothing is looked up: a lookup ends on the
    // servers it began with.
    void renewOnChangedSettings();
    void open();
    void close();
    static void socketChanged(void *resolver, int socket, int readable, int writable);
    static void answered(void *lookup, int status, int timeouts, ares_addrinfo *result);
    void finish(const QByteArray &host, const QByteArray &addresses);

    struct Kept
    {
        QByteArray addresses;
        QDeadlineTimer expiry;
    };

    const QString m_settings;
    const int m_nameServerPort;
    QByteArray m_settingsRead; // as they were when the channel was opened
    ares_channeldata *m_channel = nullptr;
    QHash<int, Watch> m_watches;
    QHash<QByteArray, Kept> m_kept;
    QHash<QByteArray, std::vector<Done>> m_waiting; // by name, while it is looked up
    bool m_ending = false;
};

} // namespace platform
