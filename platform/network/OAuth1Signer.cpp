/*
 * Builds OAuth 1.0a HMAC-SHA1 signatures. The protocol parameters and the caller's parameters are
 * percent-encoded, sorted and joined into a base string with the method and the base URL. That
 * string is signed with the consumer secret and the token secret. authorizationHeader signs with
 * the same nonce and timestamp it is given and puts those protocol parameters, with the signature,
 * into the header. The two therefore agree only when both get the same inputs.
 */
#include "platform/network/OAuth1Signer.h"

#include <QMessageAuthenticationCode>
#include <QRandomGenerator>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace platform {
namespace {

using EncodedPairs = QList<QPair<QByteArray, QByteArray>>;

EncodedPairs protocolParameters(const OAuth1Signer::Credentials &credentials, const QString &nonce, qint64 timestamp)
{
    // Values are encoded here, once. oauth_token is always present, so an empty token gives
    // "oauth_token=".
    return {{"oauth_consumer_key", OAuth1Signer::encoded(credentials.consumerKey)},
            {"oauth_nonce", OAuth1Signer::encoded(nonce)},
            {"oauth_signature_method", "HMAC-SHA1"},
            {"oauth_timestamp", QByteArray::number(timestamp)},
            {"oauth_token", OAuth1Signer::encoded(credentials.token)},
            {"oauth_version", "1.0"}};
}

// scheme://host[:port]/path; QUrl keeps scheme and host in lower case. The port is left out only
// when it is the scheme's own.
QByteArray baseUrl(const QUrl &url)
{
    QUrl base = url.adjusted(QUrl::RemoveQuery | QUrl::RemoveFragment | QUrl::RemoveUserInfo);
    if (base.port() == (base.scheme() == u"https"_s ? 443 : 80))
        base.setPort(-1);
    return base.toEncoded();
}

} // namespace

QByteArray OAuth1Signer::encoded(const QString &text)
{
    // Qt's default percent-encoding leaves only letters, digits and "-._~", so "a b&c" becomes
    // "a%20b%26c".
    return text.toUtf8().toPercentEncoding();
}

QByteArray OAuth1Signer::encodedQuery(const Parameters &parameters)
{
    QByteArrayList pairs;
    for (const auto &[name, value] : parameters)
        pairs.append(encoded(name) + '=' + encoded(value));
    return pairs.join('&');
}

QByteArray OAuth1Signer::signature(const QByteArray &method, const QUrl &url, const Parameters &parameters,
                                   const Credentials &credentials, const QString &nonce, qint64 timestamp)
{
    EncodedPairs all = protocolParameters(credentials, nonce, timestamp);
    for (const auto &[name, value] : parameters)
        all.append({encoded(name), encoded(value)});
    // Pairs sort by encoded name and then by encoded value, byte by byte. Duplicate names are
    // kept, ordered by their values.
    std::sort(all.begin(), all.end());
    QByteArrayList normalized;
    for (const auto &[name, value] : all)
        normalized.append(name + '=' + value);

    // Each part is encoded a second time, so a value already holding "%20" appears as "%2520" in
    // the base.
    const QByteArray base = method.toUpper() + '&' + baseUrl(url).toPercentEncoding() + '&'
                            + normalized.join('&').toPercentEncoding();
    // The '&' is always there, so an empty token secret still leaves a trailing '&'.
    const QByteArray key = encoded(credentials.consumerSecret) + '&' + encoded(credentials.tokenSecret);
    return QMessageAuthenticationCode::hash(base, key, QCryptographicHash::Sha1).toBase64();
}

QByteArray OAuth1Signer::authorizationHeader(const QByteArray &method, const QUrl &url, const Parameters &parameters,
                                             const Credentials &credentials, const QString &nonce, qint64 timestamp)
{
    EncodedPairs header = protocolParameters(credentials, nonce, timestamp);
    // A base64 signature may hold '+', '/' and '=', which must be percent-encoded inside the
    // header.
    header.append(
        {"oauth_signature", signature(method, url, parameters, credentials, nonce, timestamp).toPercentEncoding()});
    std::sort(header.begin(), header.end());
    QByteArrayList fields;
    for (const auto &[name, value] : header)
        fields.append(name + "=\"" + value + '"');
    return "OAuth " + fields.join(", ");
}

QString OAuth1Signer::newNonce()
{
    static constexpr char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QString nonce;
    for (int index = 0; index < 32; ++index)
        nonce.append(QLatin1Char(alphabet[QRandomGenerator::system()->bounded(int(sizeof(alphabet) - 1))]));
    return nonce;
}

} // namespace platform
