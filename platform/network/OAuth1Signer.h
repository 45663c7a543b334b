#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QUrl>

namespace platform {

// Signs one request with OAuth 1.0a (HMAC-SHA1) and gives its Authorization header. Pure: the
// nonce and the time are inputs, so a signature can be recomputed from a recorded request.
// Texts are encoded the RFC 3986 way (only letters, digits and "-._~" stay; a space is "%20");
// the sender must put the parameters on the wire with the same encoding (encodedQuery).
class OAuth1Signer
{
public:
    struct Credentials
    {
        QString consumerKey;
        QString consumerSecret;
        QString token;
        QString tokenSecret;
    };
    using Parameters = QList<QPair<QString, QString>>;

    // url: scheme, host, port and path (its query is ignored: the parameters are given apart, query
    // and form parameters alike).
    static QByteArray authorizationHeader(const QByteArray &method, const QUrl &url, const Parameters &parameters,
                                          const Credentials &credentials, const QString &nonce, qint64 timestamp);
    // The base64 HMAC-SHA1 signature alone.
    static QByteArray signature(const QByteArray &method, const QUrl &url, const Parameters &parameters,
                                const Credentials &credentials, const QString &nonce, qint64 timestamp);

    static QByteArray encoded(const QString &text);
    // "name=value&..." in the given order, each part encoded.
    static QByteArray encodedQuery(const Parameters &parameters);
    // 32 letters and digits from the system's random source.
    static QString newNonce();
};

} // namespace platform
