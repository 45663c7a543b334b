#pragma once

#include "platform/network/HttpClient.h"

#include <QList>
#include <QNetworkCookie>
#include <memory>

class QNetworkAccessManager;

namespace platform {

class RequestAdapter;

// An HTTP session of its own: a separate connection pool and an in-memory cookie jar that no other
// session and not HttpClient see, plus an optional request adapter that rewrites each request just
// before it is sent. Requests keep HttpClient's guarantees (one completion on the main thread in a
// later turn, dropped with its context, the app's network access and its limits); a session's
// transfers end with it.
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
             const HttpClient::Headers &headers = {}, HttpClient::Timeouts timeouts = {});
    void postForm(const QUrl &url, const QUrlQuery &form, QObject *context, HttpClient::Completion completion,
                  const HttpClient::Headers &headers = {});
    void postJson(const QUrl &url, const QByteArray &json, QObject *context, HttpClient::Completion completion,
                  const HttpClient::Headers &headers = {});

    // The session's connections, for tests that wait until its replies have ended.
    QNetworkAccessManager &manager() const { return *m_manager; }

    // The cookies the session's answers have set so far.
    QList<QNetworkCookie> cookies() const;
    // Those of them a request to url would carry.
    QList<QNetworkCookie> cookiesForUrl(const QUrl &url) const;
    // Forgets every cookie.
    void clear();

private:
    class CookieJar;

    std::unique_ptr<QNetworkAccessManager> m_manager;
    CookieJar *m_cookieJar; // owned by m_manager
    std::shared_ptr<const RequestAdapter> m_adapter;
};

} // namespace platform
