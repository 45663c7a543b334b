/*
 * Runs a UDP name server for tests: the constructor binds a datagram socket and starts a thread in
 * State::run, which polls the socket, hands each datagram to answer and sends any non-empty reply
 * back to its sender. answer reads the question count and the first question's labels, records
 * names asked for an address under the mutex, and builds a reply that echoes the id and question
 * with one address record or none. The destructor sets stopping and joins the thread before
 * closing the socket, so run never reads a closed descriptor; askedFor copies the list under the
 * same mutex.
 */
#include "FakeNameServer.h"

#include <arpa/inet.h>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <mutex>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace {

// How often the server looks whether it is to stop.
constexpr int stopCheckMs = 20;
// Size of the message header; the question starts at this offset.
constexpr int headerBytes = 12;
// The type number of an address query: the question's type is compared with it, and the answer
// record carries it.
constexpr quint16 addressRecord = 1;

// Reads the big-endian 16-bit word at at; the caller keeps at + 1 inside bytes.
quint16 wordAt(const QByteArray &bytes, qsizetype at)
{
    return quint16(uchar(bytes.at(at)) << 8 | uchar(bytes.at(at + 1)));
}

void appendWord(QByteArray &bytes, quint16 word)
{
    bytes.append(char(word >> 8)).append(char(word & 0xff));
}

} // namespace

// Shared by the test thread and the server thread: stopping is atomic and asked is touched only
// under mutex; socket and port are set before the thread starts.
struct FakeNameServer::State
{
    int socket = -1;
    quint16 port = 0;
    std::thread thread;
    std::atomic<bool> stopping = false;
    mutable std::mutex mutex;
    QByteArrayList asked;

    void run();
    // The answer to query; none for what is not a query of one question.
    QByteArray answer(const QByteArray &query);
};

FakeNameServer::FakeNameServer(const QByteArray &address, quint16 port)
    : d(std::make_unique<State>())
{
    d->socket = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    sockaddr_in bound{};
    bound.sin_family = AF_INET;
    bound.sin_port = htons(port);
    inet_pton(AF_INET, address.constData(), &bound.sin_addr);
    socklen_t length = sizeof bound;
    // getsockname reads back the port actually bound, so a port of 0 yields the free port the
    // system chose.
    if (bind(d->socket, reinterpret_cast<sockaddr *>(&bound), length) != 0
        || getsockname(d->socket, reinterpret_cast<sockaddr *>(&bound), &length) != 0)
        qFatal("The fake name server cannot listen: %s", strerror(errno));
    d->port = ntohs(bound.sin_port);
    // The thread holds the raw State pointer; it stays valid because the destructor joins the
    // thread before d is destroyed.
    d->thread = std::thread([state = d.get()] { state->run(); });
}

FakeNameServer::~FakeNameServer()
{
    d->stopping = true;
    d->thread.join();
    close(d->socket);
}

quint16 FakeNameServer::port() const
{
    return d->port;
}

QByteArrayList FakeNameServer::askedFor() const
{
    const std::lock_guard lock(d->mutex);
    return d->asked;
}

void FakeNameServer::State::run()
{
    while (!stopping) {
        pollfd watched{socket, POLLIN, 0};
        // Waits at most stopCheckMs, so a stop is seen within about that time even when no query
        // comes; timeouts and poll errors just loop.
        if (poll(&watched, 1, stopCheckMs) <= 0)
            continue;
        // A datagram longer than this is cut to 512 bytes by recvfrom.
        char buffer[512];
        sockaddr_in from{};
        socklen_t fromLength = sizeof from;
        const ssize_t count = recvfrom(socket, buffer, sizeof buffer, 0, reinterpret_cast<sockaddr *>(&from),
                                       &fromLength);
        if (count <= 0)
            continue;
        const QByteArray reply = answer(QByteArray(buffer, count));
        if (!reply.isEmpty())
            sendto(socket, reply.constData(), reply.size(), 0, reinterpret_cast<sockaddr *>(&from), fromLength);
    }
}

QByteArray FakeNameServer::State::answer(const QByteArray &query)
{
    // Only a query with exactly one question (the count at offset 4) and at least one byte past
    // the header is answered.
    if (query.size() <= headerBytes || wordAt(query, 4) != 1)
        return {};
    // The question: the name's labels, then its type and class.
    QByteArrayList labels;
    qsizetype at = headerBytes;
    // Each label is a length byte followed by that many bytes, and a zero byte ends the name:
    // 3foo3com0 gives foo and com, recorded as foo.com.
    while (at < query.size() && query.at(at) != 0) {
        const qsizetype length = uchar(query.at(at));
        labels.append(query.mid(at + 1, length));
        at += length + 1;
    }
    // Needs the closing zero plus the two-byte type and two-byte class; a question cut shorter
    // gets no reply.
    if (at + 5 > query.size())
        return {};
    const qsizetype questionEnd = at + 5;
    const bool asksForAddress = wordAt(query, at + 1) == addressRecord;
    if (asksForAddress) {
        const std::lock_guard lock(mutex);
        asked.append(labels.join('.'));
    }
    QByteArray reply = query.left(2); // its id
    appendWord(reply, 0x8180);        // an answer, recursion asked for and given, no error
    appendWord(reply, 1);             // the question
    // One answer record for an address query, none otherwise; the two zero words after it are the
    // authority and additional counts.
    appendWord(reply, asksForAddress ? 1 : 0);
    appendWord(reply, 0);
    appendWord(reply, 0);
    // Copies the question from its first length byte through its class.
    reply += query.mid(headerBytes, questionEnd - headerBytes);
    if (asksForAddress) {
        appendWord(reply, 0xc00c); // the name, as in the question
        appendWord(reply, addressRecord);
        appendWord(reply, 1); // Internet
        // The time to live is a 32-bit field: this zero high word and the next word make 60.
        appendWord(reply, 0);
        appendWord(reply, 60); // seconds to keep it
        appendWord(reply, 4);
        reply += QByteArray("\x7f\x00\x00\x01", 4);
    }
    return reply;
}
