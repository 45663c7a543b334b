/*
 * Sends requests through a network access of the session's own, whose cookie jar this class reads
 * and empties, and hands the current adapter to each transfer as it is sent.
 */
#include "platform/network/HttpSession.h"

#include "platform/network/HttpTransfer.h"
#include "platform/network/NetworkAccess.h"
#include "platform/network/RequestAdapter.h"

#include <QNetworkCookieJar>

namespace platform {

// Qt keeps the jar's full list to subclasses.
class HttpSession::CookieJar : public QNetworkCookieJar
{
public:
    using QNetworkCookieJar::allCookies;
    using QNetworkCookieJar::setAllCookies;
};

// m_cookieJar is declared before m_network, so the jar exists when the access is built around it;
// the access then owns it.
HttpSession::HttpSession()
    : m_cookieJar(new CookieJar)
    , m_network(std::make_unique<NetworkAccess>(m_cookieJar))
{
}

// Defined here, where CookieJar and NetworkAccess are complete types for the unique_ptr to delete.
HttpSession::~HttpSession() = default;

void HttpSession::setRequestAdapter(std::shared_ptr<const RequestAdapter> adapter)
{
    // Transfers already sent are unaffected, since each send reads the adapter only while building
    // its request.
    m_adapter = std::move(adapter);
}

void HttpSession::get(const QUrl &url, QObject *context, HttpClient::Completion completion,
                      const HttpClient::Headers &headers, RequestLimits limits)
{
    HttpTransfer transfer = HttpTransfer::get(url, headers);
    transfer.limits = limits;
    transfer.send(*m_network, context, std::move(completion), m_adapter.get());
}

void HttpSession::postForm(const QUrl &url, const QUrlQuery &form, QObject *context, HttpClient::Completion completion,
                           const HttpClient::Headers &headers)
{
    // Unlike get, form and JSON posts take no limits and go with the transfer's own.
    HttpTransfer::form(url, form, headers).send(*m_network, context, std::move(completion), m_adapter.get());
}

void HttpSession::postJson(const QUrl &url, const QByteArray &json, QObject *context, HttpClient::Completion completion,
                           const HttpClient::Headers &headers)
{
    HttpTransfer::json(url, json, headers).send(*m_network, context, std::move(completion), m_adapter.get());
}

QList<QNetworkCookie> HttpSession::cookies() const
{
    return m_cookieJar->allCookies();
}

QList<QNetworkCookie> HttpSession::cookiesForUrl(const QUrl &url) const
{
    return m_cookieJar->cookiesForUrl(url);
}

void HttpSession::clear()
{
    m_cookieJar->setAllCookies({});
}

} // namespace platform
