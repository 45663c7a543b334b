/*
 * Builds authenticated request addresses for one WooCommerce site, fetches single records
 * (fetchObject behind getObject) and lists (listRequest, then toldListFailure for failures, behind
 * getArray), and turns every failure into one of the shop's fixed error texts or the server's own
 * message. List failures are logged with the keys masked in both raw and encoded form. Login posts
 * a form to the configured token address and completes only after the token has been written to
 * the shared secret store; logout and the stored-token calls go to the same store entry.
 */
#include "shop/api/WooAPI.h"

#include "app/config/Config.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Queues.h"
#include "platform/foundation/SecretStore.h"
#include "platform/foundation/UrlPolicy.h"
#include "platform/json/JsonRead.h"
#include "shop/api/WooOS.h"

#include <QJsonDocument>
#include <QUrlQuery>

using namespace Qt::StringLiterals;
using platform::HttpResponse;

namespace {

const QString kTokenEntry = u"token"_s;
constexpr qsizetype kLoggedJsonLength = 300;

QByteArray encodedQueryText(const QString &text)
{
    // Everything but unreserved characters and "," is escaped, so "&" and "=" in a name or value
    // cannot split a pair: "a b,c&d" becomes "a%20b,c%26d".
    return QUrl::toPercentEncoding(text, ",");
}

// QUrlQuery reads "%" and two hex digits as an escape; a user's text is literal.
QString literal(const QString &text)
{
    // For example, "50%off" becomes "50%25off", so the form sends the text exactly as typed.
    return QString(text).replace(u'%', "%25"_L1);
}

// A failure answer's own "message", else its status.
QString errorStatusText(int status, const std::optional<QJsonValue> &json)
{
    const std::optional<QString> message = json ? JsonRead::text((*json)[u"message"_s]) : std::nullopt;
    // A blank or whitespace-only message falls back: a 404 without one reads "HTTP status 404".
    return message && !message->trimmed().isEmpty() ? *message : u"HTTP status %1"_s.arg(status);
}

// The JSON for a console line: compact, the keys masked should the answer echo them, then cut.
QString excerpt(const QJsonValue &json, const QStringList &secrets)
{
    // Wrapping the value in an array lets a bare string or number be serialised as well; mid and
    // chopped then strip the "[" and "]".
    QString text = QString::fromUtf8(QJsonDocument(QJsonArray{json}).toJson(QJsonDocument::Compact)).mid(1).chopped(1);
    for (const QString &secret : secrets) {
        // Empty keys are skipped, since an empty pattern would match between every character.
        if (!secret.isEmpty())
            text.replace(secret, "***"_L1);
    }
    // The text is cut only after masking, so a key that straddles the cut is still hidden.
    return text.left(kLoggedJsonLength);
}

} // namespace

WooAPI::WooAPI(const QUrl &siteURL, const QString &consumerKey, const QString &consumerSecret)
    : m_consumerKey(consumerKey)
    , m_consumerSecret(consumerSecret)
    , m_siteURL(siteURL)
{
}

QString WooAPI::objectFailureText()
{
    return u"Could not parse JSON into [String : Any]"_s;
}

QString WooAPI::arrayFailureText()
{
    return u"Response returned unsuccessful"_s;
}

QString WooAPI::arrayJsonErrorText()
{
    return u"JSON error: could not parse into array of dictionaries."_s;
}

QString WooAPI::tokenFailureText()
{
    return u"Failed to get token"_s;
}

QString WooAPI::tokenNotStoredText()
{
    return u"Could not save the login on this device"_s;
}

QUrl WooAPI::buildRequest(const WooRequestType &kind, const WooParameters &parameters) const
{
    // Resolution follows RFC 3986: a site path "/store" resolves to "/wp-json/wc/v3/…", while
    // "/store/" keeps the folder and gives "/store/wp-json/wc/v3/…".
    QUrl address = m_siteURL.resolved(QUrl("wp-json/wc/v3/"_L1 + kind.path()));
    QByteArrayList items;
    // A query carried by the kind's path comes first, already fully encoded.
    if (address.hasQuery())
        items.append(address.query(QUrl::FullyEncoded).toLatin1());
    const auto append = [&items](const QString &name, const QString &value) {
        if (!name.isEmpty())
            items.append(encodedQueryText(name) + '=' + encodedQueryText(value));
    };
    for (auto it = parameters.cbegin(); it != parameters.cend(); ++it)
        append(it.key(), it.value());
    append(u"consumer_key"_s, m_consumerKey);
    append(u"consumer_secret"_s, m_consumerSecret);
    // Every item is already encoded, so the joined text is set strictly, without QUrl re-encoding
    // it.
    address.setQuery(QString::fromLatin1(items.join('&')), QUrl::StrictMode);
    return address;
}

void WooAPI::fetchObject(const WooRequestType &kind, QObject *context,
                         std::function<void(const std::optional<QJsonObject> &object, const QString &error)> done) const
{
    const auto answered = [done = std::move(done)](const HttpResponse &response) {
        // A transport failure has no status to report, so it gets the generic object text.
        if (response.isTransportFailure()) {
            done(std::nullopt, objectFailureText());
            return;
        }
        const std::optional<QJsonValue> json = JsonRead::document(response.body);
        // The status is checked before the shape, so a 404 whose body is a JSON object still
        // fails, with its message.
        if (response.statusCode >= 400)
            done(std::nullopt, errorStatusText(response.statusCode, json));
        else if (!json || !json->isObject())
            done(std::nullopt, objectFailureText());
        else
            done(json->toObject(), {});
    };
    // No parameters are passed, so the address carries only the two keys.
    platform::HttpClient::get(buildRequest(kind, {}), context, answered, {}, m_limits);
}

platform::JsonPageRequest WooAPI::listRequest(const WooRequestType &kind, const WooParameters &parameters) const
{
    platform::JsonPageRequest request(buildRequest(kind, parameters));
    request.statusRule = platform::JsonPageRequest::StatusRule::BelowClientError;
    request.announce = platform::JsonPageRequest::Announce::Quiet;
    // The request itself logs nothing; toldListFailure does the logging, in the shop's words.
    request.logsFailures = false;
    request.limits = m_limits;
    return request;
}

QStringList WooAPI::keyTexts() const
{
    // Both raw and percent-encoded forms, since an answer may echo the address with the keys in
    // either form.
    return {m_consumerKey, m_consumerSecret, QString::fromLatin1(encodedQueryText(m_consumerKey)),
            QString::fromLatin1(encodedQueryText(m_consumerSecret))};
}

QString WooAPI::toldListFailure(const platform::PageFailure &failure, const QStringList &secrets)
{
    using Reason = platform::PageFailure::Reason;
    // NoPage means the answer did not map to records (recordsIn gave none): the HTTP error and a
    // masked excerpt of the answer are logged.
    if (failure.reason == Reason::NoPage) {
        platform::log(u"Error: "_s + failure.httpError);
        platform::log(u"Response data: "_s + excerpt(failure.answer.value_or(QJsonValue()), secrets));
        return arrayJsonErrorText();
    }
    platform::log(failure.description);
    // A Status failure gives the answer's message or its status; any other reason gives the
    // generic list text.
    return failure.reason == Reason::Status ? errorStatusText(failure.statusCode, failure.answer) : arrayFailureText();
}

bool WooAPI::isArrayOfObjects(const QJsonValue &json)
{
    if (!json.isArray())
        return false;
    const QJsonArray array = json.toArray();
    // all_of holds for an empty array, so "[]" maps to an empty list, not a failure.
    return std::all_of(array.begin(), array.end(), [](const QJsonValue &element) { return element.isObject(); });
}

void WooAPI::login(const QString &username, const QString &password, QObject *context, LoginCompletion completion) const
{
    // The token is dropped here; login reports only success and error.
    requestToken(username, password, context,
                 [completion = std::move(completion)](bool success, const std::optional<QString> &,
                                                      const std::optional<QString> &error) {
                     completion(success, error);
                 });
}

void WooAPI::requestToken(const QString &username, const QString &password, QObject *context,
                          TokenCompletion completion) const
{
    // The user name is recorded before the address check, so a refused login still sets it.
    if (WooOS::shared)
        WooOS::shared->username = username;
    const QUrl address(Config::shopTokenUrl());
    // The password never travels in clear over a network.
    if (!platform::UrlPolicy::isSecureWebUrl(address)) {
        platform::log(u"The shop's token address is neither https nor on this machine: no login is sent"_s);
        // The completion still runs in a later turn on the main thread, like a network answer
        // would.
        platform::runOnMain(context, [completion] { completion(false, std::nullopt, tokenFailureText()); });
        return;
    }
    QUrlQuery form;
    form.addQueryItem(u"username"_s, literal(username));
    form.addQueryItem(u"password"_s, literal(password));
    // The status is not checked: any answer with a "token" text counts as a success.
    const auto answered = [context, completion = std::move(completion)](const HttpResponse &response) {
        const std::optional<QJsonValue> json = JsonRead::document(response.body);
        const std::optional<QString> token = json ? JsonRead::text((*json)[u"token"_s]) : std::nullopt;
        if (!token) {
            completion(false, std::nullopt, tokenFailureText());
            return;
        }
        // The login succeeds only once the token is stored; a failed write fails it with
        // tokenNotStoredText.
        platform::SecretStore::shared().write(kTokenEntry, *token, context, [completion, token](bool stored) {
            if (stored)
                completion(true, token, std::nullopt);
            else
                completion(false, std::nullopt, tokenNotStoredText());
        });
    };
    platform::HttpClient::postForm(address, form, context, answered, {}, m_limits);
}

void WooAPI::logout() const
{
    // There is no context and no completion, so the removal's outcome is not reported.
    platform::SecretStore::shared().remove(kTokenEntry, nullptr, {});
    if (WooOS::shared)
        WooOS::shared->username.reset();
}

void WooAPI::storedToken(QObject *context, std::function<void(const std::optional<QString> &token)> completion) const
{
    platform::SecretStore::shared().read(kTokenEntry, context, std::move(completion));
}

void WooAPI::setStoredToken(const std::optional<QString> &token, QObject *context,
                            std::function<void(bool stored)> completion) const
{
    // An absent token removes the entry rather than writing an empty one.
    if (token)
        platform::SecretStore::shared().write(kTokenEntry, *token, context, std::move(completion));
    else
        platform::SecretStore::shared().remove(kTokenEntry, context, std::move(completion));
}
