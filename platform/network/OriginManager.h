#pragma once

#include <QElapsedTimer>
#include <QHash>
#include <QNetworkAccessManager>
#include <functional>

class QNetworkCookieJar;

namespace platform {

// The manager of one origin's requests for one NetworkAccess, and so their network thread: Qt runs
// every request of a manager on one thread of that manager's own. Its request hook gives whatever is
// sent through it the app's rules (NetworkAccess) and its limits (ReplyLimits), and refuses an
// address the app never fetches.
//
// An answer can hold that thread for as long as its server sends (Qt reads a chunk's line a byte at
// a time, in one loop), and QNetworkReply::abort() only finishes the reply on this side: it queues
// the end of the request to that thread and hears nothing back, so nothing tells whether the thread
// ever gets to it. A reply that the app ends after the thread has begun on it (aborted, by a limit
// or its sender, or deleted) may therefore be holding the thread still: the manager expires, to
// serve only the replies it already carries. A reply its sender merely drops may first end by
// itself within a short grace, which keeps its connection and its manager.
class OriginManager : public QNetworkAccessManager
{
public:
    // Enough for a picture or a page well on its way to arrive.
    static constexpr int dropGraceMs = 2000;

    // Every request carries and keeps the cookies of jar, which stays with its owner. expired is
    // called, on the manager's thread, when it is to be handed out no more; never once released.
    OriginManager(QNetworkCookieJar *jar, std::function<void()> expired);

    // Whether it has carried no reply for at least ms.
    bool isIdleFor(qint64 ms) const;

    // reply, made here and listened to by its sender no more, ends by itself within dropGraceMs or is
    // aborted; then it is deleted.
    void drop(QNetworkReply *reply);
    // Ends the manager once no reply it made is left, on a thread that serves nothing else: Qt's
    // destructor waits up to 5 s for the manager's network thread, which an answer may be holding.
    // That thread is left to end with its server.
    void release();

protected:
    QNetworkReply *createRequest(Operation operation, const QNetworkRequest &request, QIODevice *body) override;

private:
    struct Progress
    {
        bool begun = false; // the network thread has told something of it
        bool ended = false; // it has finished
    };

    void follow(QNetworkReply *reply);
    void forget(const QObject *reply);
    void expire();
    void end();

    const std::function<void()> m_expired;
    // Every reply it made that still exists. Their signals reach the manager without it being their
    // receiver, so that it may end (on another thread) while the last of them is still going.
    QHash<const QObject *, Progress> m_replies;
    QElapsedTimer m_idle; // since it last carried a reply
    bool m_released = false;
};

} // namespace platform
