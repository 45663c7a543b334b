#pragma once

#include <QByteArray>
#include <QObject>

class QNetworkCookieJar;
class QNetworkReply;
class QNetworkRequest;

namespace platform {

// How a path of the app sends its requests: the HTTP client and each of its sessions, the image
// loader, the media relay and the radio's stream reader each have a NetworkAccess of their own, with
// its own cookies. Every request goes out as a TransferReply on the one transfer thread, which gives
// it the app's rules (NetworkRules) as it is sent, so no path can leave one out, and ReplyLimits
// ends it by its limits.
//
// An access and its replies belong to the thread that made it, where their signals come.
class NetworkAccess : public QObject
{
public:
    explicit NetworkAccess(QObject *parent = nullptr);
    // One whose requests carry and keep the cookies of jar, which it takes.
    explicit NetworkAccess(QNetworkCookieJar *jar, QObject *parent = nullptr);
    // Its replies end with it, but for those their callers have taken.
    ~NetworkAccess() override;

    // An access that serves the whole application, on its thread. It ends while the application
    // still exists, at its stage of the app's exit (ApplicationExit).
    static NetworkAccess &forApplication();

    // Sends request. The reply is the access's child until its caller deletes it, drops it or takes it.
    QNetworkReply *get(const QNetworkRequest &request);
    QNetworkReply *post(const QNetworkRequest &request, const QByteArray &body);

    // Whether a reply it sent, and still holds, has not finished yet.
    bool hasRequestsInFlight() const;

    // Lets go of a reply whose caller listens to it no more: it ends now, and its connection closes
    // unless its answer had come whole; then it is deleted.
    static void drop(QNetworkReply *reply);

private:
    QNetworkCookieJar *const m_cookieJar;
};

} // namespace platform
