#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QNetworkReply>
#include <QPair>
#include <QString>
#include <atomic>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

namespace platform {

class BodyDecoder;

// One HTTP exchange, a request and its answer with no redirect followed, as it passes between the
// reply that wants it, on that reply's thread, and the transfer thread that carries it. The
// transfer thread writes what arrives and says when the exchange has ended; the reply takes it,
// told in a later turn of its thread's loop whenever there is news. What waits to be read is
// bounded: past the reader's limit, the transfer thread holds the answer back (its server waits)
// until the reader has taken some.
class Transfer
{
public:
    using Headers = QList<QPair<QByteArray, QByteArray>>;

    struct Request
    {
        QByteArray method; // GET, HEAD, POST or another with a body
        QByteArray url;    // encoded
        QByteArray host;   // as the address spells it, encoded
        int port = 0;
        Headers headers; // every one sent, but those the connection itself needs
        QByteArray body;
        // Its gzip or deflate encoding is undone on the way (the request asked for one itself
        // otherwise, and gets the bytes as sent).
        bool decodesAnswer = false;
        // Beyond this many unread bytes, the answer is held back; none: beyond the size limit of
        // answers held whole, where that limit ends it.
        qint64 readLimit = 0;
    };

    struct Head
    {
        int status = 0;
        QByteArray reason;
        Headers headers; // without Content-Encoding and Content-Length once their encoding is undone

        // The value of the first header called name, whatever its case; empty when there is none.
        QByteArray header(QByteArrayView name) const;
    };

    // Why an exchange failed: the reply's error, and the reason in the app's words (never the
    // address's query; empty where the error says enough).
    struct Failure
    {
        QNetworkReply::NetworkError error = QNetworkReply::UnknownNetworkError;
        QString reason;
    };

    // What has happened since the reply last looked.
    struct News
    {
        std::optional<Head> head; // the answer's head, once
        qint64 received = 0;      // of the body, as it is read, so far
        qint64 sent = 0;          // of the request's body, so far
        bool ended = false;       // once
        std::optional<Failure> failure;
    };

    // The head may be no larger than this, its lines and every interim head together.
    static constexpr qsizetype maxHeadBytes = 256 * 1024;

    // owner is told of news by takeNews, on its thread, until release().
    Transfer(Request request, QObject *owner, std::function<void()> takeNews);
    ~Transfer();
    Transfer(const Transfer &) = delete;
    Transfer &operator=(const Transfer &) = delete;

    const Request &request() const { return m_request; }

    // The reply's side, on its thread.
    // Its owner is going: nothing more is told.
    void release();
    News takeNews();
    qint64 read(char *data, qint64 maxSize);
    qint64 unread() const;
    void setReadLimit(qint64 bytes);
    // Whether the transfer thread held the answer back and the reader has made room since: then it
    // is to go on. Asked once: a true answer is acted on.
    bool takeResume();

    // The transfer thread's side.
    // A line of the answer's head (interim heads and trailers included); false once there is more
    // than the head may hold, or the head is no HTTP.
    bool takeHeaderLine(QByteArrayView line);
    enum class Taken { All, HeldBack, Refused };
    // Bytes of the body, decoded when the answer's encoding is undone.
    Taken takeBody(QByteArrayView bytes);
    void noteSent(qint64 bytes);
    // Ends it: whole, or with what failed as the connection tells it; why the answer was refused as
    // it was taken comes first, and a body whose encoding has not ended was cut short.
    void end(std::optional<Failure> failure);
    // The failure of an answer whose connection ended before the body it announced had come.
    Failure cutShort() const;

private:
    void announce();
    bool refuseHead();
    // Whether the body arrives as it was sent, or with its encoding undone.
    void startBody();
    qint64 holdBackAt() const;
    QString shownAddress() const;

    const Request m_request;

    std::mutex m_ownerMutex; // guards the two below against the owner going while news is sent
    QObject *m_owner;
    std::function<void()> m_takeNews;
    std::atomic<bool> m_announced = false;

    mutable std::mutex m_mutex; // guards what both sides see
    std::optional<Head> m_head;
    std::deque<QByteArray> m_unread;
    qsizetype m_unreadFront = 0; // bytes of the first piece already read
    qint64 m_unreadBytes = 0;
    qint64 m_received = 0;
    qint64 m_sent = 0;
    qint64 m_readLimit;
    bool m_heldBack = false;
    bool m_ended = false;
    std::optional<Failure> m_failure;
    bool m_headTaken = false;
    bool m_endTaken = false;

    // The transfer thread's alone.
    Head m_incoming; // the head as its lines arrive
    qsizetype m_headBytes = 0;
    bool m_headComplete = false;
    std::unique_ptr<BodyDecoder> m_decoder;
    std::optional<Failure> m_refusal; // why the answer was refused as it was taken
};

} // namespace platform
