#pragma once

#include "platform/network/HttpClient.h"

#include <QList>
#include <QNetworkCookie>
#include <memory>

namespace platform {

class NetworkAccess;
class RequestAdapter;

// An HTTP session of its own: a separate network access (its connections) and an in-memory cookie
// jar that no other session and not HttpClient see, plus an optional request adapter that rewrites
// each request just before it is sent. Requests keep HttpClient's guarantees (one completion on the
// main thread in a later turn, dropped with its context, the app's network access and its limits);
// a session's transfers end with it.
class HttpSession
{
public:
    HttpSession();
    ~HttpSession();
    HttpSession(const HttpSession &) = delete;
    HttpSession &operator=(const HttpSession &) = delete;

    // Replaces the adapter for requests sent from now on; none sends requests as they are.
    void setRequestAdapter(std::shared_ptr<const RequestAdapter> adapter);
    std::shared_ptr<const RequestAdapter> requestAdapter() const { return m_adapter; }

    void get(const QUrl &url, QObject *context, HttpClient::Completion completion,
             const HttpClient::Headers &headers = {}, RequestLimits limits = {});
    void postForm(const QUrl &url, const QUrlQuery &form, QObject *context, HttpClient::Completion completion,
                  const HttpClient::Headers &headers = {});
    void postJson(const QUrl &url, const QByteArray &json, QObject *context, HttpClient::Completion completion,
                  const HttpClient::Headers &headers = {});

    // The session's network access, for tests that wait until its replies have ended.
    const NetworkAccess &network() const { return *m_network; }

    // The cookies the session's answers have set so far.
    QList<QNetworkCookie> cookies() const;
    // Those of them a request to url would carry.
    QList<QNetworkCookie> cookiesForUrl(const QUrl &url) const;
    // Forgets every cookie.
    void clear();

private:
    class CookieJar;

    CookieJar *const m_cookieJar; // m_network's
    const std::unique_ptr<NetworkAccess> m_network;
    std::shared_ptr<const RequestAdapter> m_adapter;
};

} // namespace platform
