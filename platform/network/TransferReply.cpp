/*
 * Builds a Transfer::Request from this reply's QNetworkRequest, hands it to the transfer thread,
 * and turns each batch of the Transfer's news into Qt signals on the reply's own thread. The
 * constructor sends at once for a fetchable address and otherwise queues a ProtocolUnknownError
 * failure. takeNews applies the head, or sets a redirect's head aside, then reports progress and,
 * on the end, fails, redirects or finishes. Following a redirect lets go of the current Transfer
 * through endTransfer and sends a new one for the target, so m_transfer is always the exchange for
 * the current url(). Reads drain the Transfer's unread bytes directly and ask the thread to go on
 * once room was made.
 */
#include "platform/network/TransferReply.h"

#include "platform/foundation/UrlPolicy.h"
#include "platform/network/NetworkRules.h"
#include "platform/network/ReplyLimits.h"
#include "platform/network/Transfer.h"
#include "platform/network/TransferThread.h"

#include <QMetaEnum>
#include <QNetworkCookie>
#include <QNetworkCookieJar>

using namespace Qt::StringLiterals;

namespace platform {
namespace {

// What the reply undoes by itself, unless its sender asks for an encoding of its own.
constexpr QByteArrayView acceptedEncodings = "gzip, deflate";
// Headers the connection sets itself.
const QByteArrayList connectionHeaders{"host", "content-length", "connection", "transfer-encoding", "user-agent"};

// A custom operation takes its method from CustomVerbAttribute; an unknown operation falls back to
// GET.
QByteArray verbOf(QNetworkAccessManager::Operation operation, const QNetworkRequest &request)
{
    switch (operation) {
    case QNetworkAccessManager::HeadOperation:
        return "HEAD";
    case QNetworkAccessManager::GetOperation:
        return "GET";
    case QNetworkAccessManager::PutOperation:
        return "PUT";
    case QNetworkAccessManager::PostOperation:
        return "POST";
    case QNetworkAccessManager::DeleteOperation:
        return "DELETE";
    case QNetworkAccessManager::CustomOperation:
        return request.attribute(QNetworkRequest::CustomVerbAttribute).toByteArray();
    case QNetworkAccessManager::UnknownOperation:
        break;
    }
    return "GET";
}

// Only these five statuses are followed; a 300 or 304, for instance, is applied as an ordinary
// answer.
bool isRedirect(int status)
{
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

// With no RedirectPolicyAttribute set, NoLessSafeRedirectPolicy is assumed.
QNetworkRequest::RedirectPolicy policyOf(const QNetworkRequest &request)
{
    const QVariant policy = request.attribute(QNetworkRequest::RedirectPolicyAttribute);
    return policy.isValid() ? QNetworkRequest::RedirectPolicy(policy.toInt())
                            : QNetworkRequest::NoLessSafeRedirectPolicy;
}

} // namespace

TransferReply::TransferReply(QNetworkAccessManager::Operation operation, const QNetworkRequest &request,
                             QByteArray body, QNetworkCookieJar *jar, QObject *parent)
    : QNetworkReply(parent)
    , m_verb(verbOf(operation, request))
    , m_body(std::move(body))
    , m_jar(jar)
    , m_redirectsLeft(request.maximumRedirectsAllowed())
{
    setRequest(request);
    setOperation(operation);
    setUrl(request.url());
    // Unbuffered, so each read reaches readData, which takes bytes straight from the Transfer's
    // queue.
    open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    ReplyLimits::watch(this, NetworkRules::limitsOf(request));
    // Under UserVerifiedRedirectPolicy, the sender's allowance follows the target that redirect()
    // kept; with no pending target it does nothing.
    connect(this, &QNetworkReply::redirectAllowed, this, [this] {
        if (!m_redirectTarget.isEmpty())
            follow();
    });
    if (NetworkRules::isFetchable(request.url())) {
        send();
        return;
    }
    // Nothing is read there; it fails in a later turn, as an unknown protocol would.
    QMetaObject::invokeMethod(
        this,
        [this] {
            // The address appears only through UrlPolicy::redacted.
            setError(ProtocolUnknownError, u"Unsupported URL: "_s + UrlPolicy::redacted(url()));
            finish();
        },
        Qt::QueuedConnection);
}

TransferReply::~TransferReply()
{
    // Closes the connection when the answer has not ended; nothing more is told after this.
    endTransfer();
}

void TransferReply::send()
{
    const QUrl address = url();
    Transfer::Request exchange;
    exchange.method = m_verb;
    // The fragment is never sent.
    exchange.url = address.adjusted(QUrl::RemoveFragment).toEncoded();
    exchange.host = address.host(QUrl::FullyEncoded).toLatin1();
    // With no port in the address, 443 is used for https and 80 for anything else.
    exchange.port = address.port(address.scheme() == "https"_L1 ? 443 : 80);
    exchange.body = m_body;
    // The limit set by setReadBufferSize also applies to each exchange sent after a redirect.
    exchange.readLimit = m_readLimit;
    for (const QByteArray &name : request().rawHeaderList()) {
        // The comparison is made in lower case, so "Host" or "Content-Length" set by the sender is
        // dropped.
        if (!connectionHeaders.contains(name.toLower()))
            exchange.headers.append({name, request().rawHeader(name)});
    }
    exchange.headers.append({"User-Agent", NetworkRules::userAgent()});
    // The answer is decoded only when the sender set no Accept-Encoding of its own.
    exchange.decodesAnswer = !request().hasRawHeader("Accept-Encoding");
    if (exchange.decodesAnswer)
        exchange.headers.append({"Accept-Encoding", acceptedEncodings.toByteArray()});
    // Cookies come from the jar only when the request sets none itself; two cookies become "a=1;
    // b=2".
    if (m_jar && !request().hasRawHeader("Cookie")) {
        QByteArrayList cookies;
        for (const QNetworkCookie &cookie : m_jar->cookiesForUrl(address))
            cookies.append(cookie.toRawForm(QNetworkCookie::NameAndValueOnly));
        if (!cookies.isEmpty())
            exchange.headers.append({"Cookie", cookies.join("; ")});
    }
    // The callback runs on this reply's thread until release(), which endTransfer calls before the
    // Transfer is let go.
    m_transfer = std::make_shared<Transfer>(std::move(exchange), this, [this] { takeNews(); });
    TransferThread::instance().start(m_transfer);
}

void TransferReply::takeNews()
{
    // News after finish, or after the exchange was let go, is ignored.
    if (!m_transfer || isFinished())
        return;
    const Transfer::News news = m_transfer->takeNews();
    // A receiver may end the reply, or delete it.
    const QPointer<TransferReply> alive(this);
    const auto endedMeanwhile = [&] { return !alive || isFinished(); };
    if (news.head) {
        // Cookies are kept from every head, a redirect's included, before it is followed.
        keepCookies(news.head->headers);
        const QByteArray location = news.head->header("Location");
        // m_following stays set for this exchange's later news, so its body is discarded and its
        // end leads to redirect().
        m_following = isRedirect(news.head->status) && !location.isEmpty()
                      && policyOf(request()) != QNetworkRequest::ManualRedirectPolicy;
        if (m_following) {
            // A redirect's head is set aside unapplied: no metaDataChanged is emitted for it.
            m_redirectHead = *news.head;
        } else {
            applyHead(*news.head);
            Q_EMIT metaDataChanged();
            if (endedMeanwhile())
                return;
        }
    }
    if (m_following) {
        // Nobody reads a redirect's body.
        char discarded[16 * 1024];
        // Draining to empty lets a held-back redirect body go on, so that the exchange can reach
        // its end.
        while (m_transfer->read(discarded, sizeof discarded) > 0) {
        }
        resumeIfRoom();
    } else if (news.received > m_received) {
        m_received = news.received;
        // A missing Content-Length header gives a total of 0 here.
        Q_EMIT downloadProgress(m_received, header(QNetworkRequest::ContentLengthHeader).toLongLong());
        if (endedMeanwhile())
            return;
        Q_EMIT readyRead();
        if (endedMeanwhile())
            return;
    }
    if (news.sent > m_sent) {
        m_sent = news.sent;
        // The upload total is the size of the body as currently sent, which a method change on
        // redirect clears.
        Q_EMIT uploadProgress(m_sent, m_body.size());
        if (endedMeanwhile())
            return;
    }
    if (!news.ended)
        return;
    // Marks the exchange as ended, so endTransfer sends no cancel and resumeIfRoom no resume for a
    // transfer the thread has already dropped.
    m_transferEnded = true;
    // A failure wins over a pending redirect; redirect() finishes or sends again by itself, so it
    // returns before finish().
    if (news.failure)
        fail(news.failure->error, news.failure->reason);
    else if (m_following)
        return redirect();
    finish();
}

void TransferReply::applyHead(const Transfer::Head &head)
{
    setAttribute(QNetworkRequest::HttpStatusCodeAttribute, head.status);
    setAttribute(QNetworkRequest::HttpReasonPhraseAttribute, head.reason);
    // A header sent more than once reads as one: its values in a list, each cookie on a line of its own.
    QList<QPair<QByteArray, QByteArray>> combined;
    for (const QPair<QByteArray, QByteArray> &header : head.headers) {
        // Names match whatever their case and the first spelling is kept: "Vary: a" and "vary: b"
        // become "Vary: a, b", while two Set-Cookie values are joined by a newline.
        const auto same = std::find_if(combined.begin(), combined.end(), [&header](const auto &kept) {
            return kept.first.compare(header.first, Qt::CaseInsensitive) == 0;
        });
        if (same == combined.end())
            combined.append(header);
        else
            same->second += (header.first.compare("Set-Cookie", Qt::CaseInsensitive) == 0 ? "\n" : ", ")
                            + header.second;
    }
    for (const auto &[name, value] : combined)
        setRawHeader(name, value);
}

void TransferReply::keepCookies(const Transfer::Headers &headers)
{
    if (!m_jar)
        return;
    for (const auto &[name, value] : headers) {
        // Each Set-Cookie header is parsed on its own and stored for the address that answered,
        // which for a redirect is the redirecting one.
        if (name.compare("Set-Cookie", Qt::CaseInsensitive) == 0)
            m_jar->setCookiesFromUrl(QNetworkCookie::parseCookies(value), url());
    }
}

void TransferReply::redirect()
{
    const QUrl target = url().resolved(QUrl::fromEncoded(m_redirectHead.header("Location")));
    const auto refuse = [this](NetworkError error) {
        // The redirect's own head stands for the answer, so that its sender sees where it led.
        m_following = false;
        applyHead(m_redirectHead);
        fail(error, {});
        finish();
    };
    // With none left, the redirect fails instead of being followed.
    if (m_redirectsLeft <= 0)
        return refuse(TooManyRedirectsError);
    if (!NetworkRules::isFetchable(target))
        return refuse(ProtocolUnknownError);
    const QNetworkRequest::RedirectPolicy policy = policyOf(request());
    // Only these two policies check the target; UserVerifiedRedirectPolicy leaves the decision to
    // the sender's redirectAllowed.
    if (policy == QNetworkRequest::NoLessSafeRedirectPolicy && !NetworkRules::mayLeadTo(url(), target))
        return refuse(InsecureRedirectError);
    if (policy == QNetworkRequest::SameOriginRedirectPolicy && !UrlPolicy::isSameOrigin(url(), target))
        return refuse(InsecureRedirectError);
    // A 301, 302 or 303 answers a request with a body by asking for the target as it is.
    const int status = m_redirectHead.status;
    // A POST answered by 302 becomes a bodiless GET, as does a PUT; after a 307 or 308 the method
    // and body stay.
    if (status != 307 && status != 308 && m_verb != "GET" && m_verb != "HEAD") {
        m_verb = "GET";
        m_body.clear();
        setOperation(QNetworkAccessManager::GetOperation);
    }
    m_redirectTarget = target;
    const QPointer<TransferReply> alive(this);
    Q_EMIT redirected(target); // its sender may allow it (or abort) at once
    // An empty target means the sender already allowed it during the signal and follow() ran, so
    // it is not followed twice.
    if (alive && !isFinished() && policy != QNetworkRequest::UserVerifiedRedirectPolicy && !m_redirectTarget.isEmpty())
        follow();
}

void TransferReply::follow()
{
    // The budget counts exchanges actually sent for redirects.
    --m_redirectsLeft;
    setUrl(std::exchange(m_redirectTarget, {}));
    m_following = false;
    // The new exchange reports its upload from zero; without this reset its progress would stay
    // below the old count and go unsignalled.
    m_sent = 0;
    // endTransfer also clears m_transferEnded, so the new exchange starts as not ended.
    endTransfer();
    send();
}

void TransferReply::fail(NetworkError error, const QString &reason)
{
    // Without a reason, the error string is the enum's key, for instance "TimeoutError".
    setError(error,
             reason.isEmpty() ? QString::fromLatin1(QMetaEnum::fromType<NetworkError>().valueToKey(error)) : reason);
    if (!reason.isEmpty())
        ReplyLimits::setFailureReason(this, reason);
}

void TransferReply::finish()
{
    if (isFinished())
        return;
    // Only the first call signals; errorOccurred precedes finished, and finished is skipped if a
    // receiver deleted the reply.
    setFinished(true);
    const QPointer<TransferReply> alive(this);
    if (error() != NoError)
        Q_EMIT errorOccurred(error());
    if (alive)
        Q_EMIT finished();
}

void TransferReply::abort()
{
    if (isFinished())
        return;
    // The exchange is let go first, so no news from it reaches the reply after the abort.
    endTransfer();
    fail(OperationCanceledError, {});
    finish();
}

void TransferReply::endTransfer()
{
    if (!m_transfer)
        return;
    // Releasing first stops any further news; a cancel is needed only while the thread still
    // carries the transfer.
    m_transfer->release();
    if (!m_transferEnded)
        TransferThread::instance().cancel(m_transfer);
    m_transfer.reset();
    m_transferEnded = false;
}

void TransferReply::setReadBufferSize(qint64 size)
{
    QNetworkReply::setReadBufferSize(size);
    // Kept for exchanges sent later, and applied to the current one, where a larger limit may make
    // room to go on.
    m_readLimit = size;
    if (!m_transfer)
        return;
    m_transfer->setReadLimit(size);
    resumeIfRoom();
}

void TransferReply::resumeIfRoom()
{
    // Called only while a transfer is under way; takeResume is true once for each hold, so a
    // single resume is posted.
    if (!m_transferEnded && m_transfer->takeResume())
        TransferThread::instance().resume(m_transfer);
}

qint64 TransferReply::bytesAvailable() const
{
    // While a redirect is being drained, its body is not counted as available.
    return QNetworkReply::bytesAvailable() + (m_transfer && !m_following ? m_transfer->unread() : 0);
}

qint64 TransferReply::readData(char *data, qint64 maxSize)
{
    const qint64 count = m_transfer && !m_following ? m_transfer->read(data, maxSize) : 0;
    if (count > 0) {
        resumeIfRoom();
        return count;
    }
    // -1 signals the end of data only once the reply has finished; 0 means more may still come.
    return isFinished() ? -1 : 0;
}

} // namespace platform
