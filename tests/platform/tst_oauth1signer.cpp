/*
 * Checks the OAuth 1.0 signer against one fixed sample request. With the nonce and timestamp
 * fixed, the HMAC-SHA1 signature and the Authorization header built from it must match known
 * values. The signature test runs over several spellings of one address, so a change in how the
 * base URL is normalised shows up as a changed signature. Another test builds the base string and
 * key by hand and hashes them with QMessageAuthenticationCode, so the signer is compared with an
 * independent hash. Query encoding and nonce generation are checked on their own.
 */
#include "TestEnvironment.h"
#include "platform/network/OAuth1Signer.h"

#include <QApplication>
#include <QMessageAuthenticationCode>
#include <QRegularExpression>

using namespace Qt::StringLiterals;
using platform::OAuth1Signer;

namespace {

// The service's published sample request.
const OAuth1Signer::Credentials kSample{u"xvz1evFS4wEEPTGEFPHBog"_s, u"kAzPIfP79Ty20p7aeg5IA8N2EOpkZ0VliBBeS8T7aCc"_s,
                                        u"379629081-TrCcUDmFiGpMDrEGElAFRpVFFO2IwXVlP3tqZFKd"_s,
                                        u"LswwdoUaIvS8ltyTt5jkRh4J50vUPVVHtR2YPi5kE"_s};
// The status value holds spaces and a plus, so the expected signature depends on the signer
// percent-encoding both inside the base string.
const OAuth1Signer::Parameters kSampleParameters{{u"status"_s, u"Hello Ladies + Gentlemen, a signed OAuth request!"_s},
                                                 {u"include_entities"_s, u"true"_s}};
// The nonce and time are passed in rather than generated, which is what makes every expected
// signature below deterministic.
const QString kSampleNonce = u"kYjzVBB8Y0ZFabxSWbWovY3uYSQ2pTgmZeNu2VS4cg"_s;
constexpr qint64 kSampleTime = 1318622958;

} // namespace

class OAuth1SignerTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Scheme and host case, the scheme's own port and a query on the address change nothing.
    void signsThePublishedSample_data()
    {
        QTest::addColumn<QString>("url");
        QTest::newRow("as published") << u"https://api.twitter.com/1.1/statuses/update.json"_s;
        QTest::newRow("default port") << u"https://api.twitter.com:443/1.1/statuses/update.json"_s;
        QTest::newRow("upper case") << u"HTTPS://API.Twitter.COM/1.1/statuses/update.json"_s;
        QTest::newRow("query ignored") << u"https://api.twitter.com/1.1/statuses/update.json?x=1"_s;
    }
    void signsThePublishedSample()
    {
        QFETCH(QString, url);
        // The method is given as "post" here and as "POST" in the header test, and both expect the
        // same signature, so the method's case does not reach the signature.
        QCOMPARE(OAuth1Signer::signature("post", QUrl(url), kSampleParameters, kSample, kSampleNonce, kSampleTime),
                 QByteArray("hCtSmYh+iHYCEqBWrE7C7hYmtUk="));
    }

    void writesTheHeader()
    {
        // The header carries only the oauth_ fields, sorted by name and quoted, and the
        // signature's "+" and "=" appear encoded as %2B and %3D; the request parameters themselves
        // are not in it.
        QCOMPARE(OAuth1Signer::authorizationHeader("POST", QUrl(u"https://api.twitter.com/1.1/statuses/update.json"_s),
                                                   kSampleParameters, kSample, kSampleNonce, kSampleTime),
                 QByteArray(
                     "OAuth oauth_consumer_key=\"xvz1evFS4wEEPTGEFPHBog\", "
                     "oauth_nonce=\"kYjzVBB8Y0ZFabxSWbWovY3uYSQ2pTgmZeNu2VS4cg\", "
                     "oauth_signature=\"hCtSmYh%2BiHYCEqBWrE7C7hYmtUk%3D\", oauth_signature_method=\"HMAC-SHA1\", "
                     "oauth_timestamp=\"1318622958\", "
                     "oauth_token=\"379629081-TrCcUDmFiGpMDrEGElAFRpVFFO2IwXVlP3tqZFKd\", oauth_version=\"1.0\""));
    }

    // Any other port is part of the signed address.
    void signsTheBaseUrlWithItsPort()
    {
        // Method, encoded base URL keeping port 8080, and the sorted parameters encoded a second
        // time: the space in "a b" becomes %20 and then %2520.
        const QByteArray base =
            "GET&http%3A%2F%2F127.0.0.1%3A8080%2F1.1%2Fx.json&oauth_consumer_key%3Dxvz1evFS4wEEPTGEFPHBog%26oauth_nonce%3Dn"
            "%26oauth_signature_method%3DHMAC-SHA1%26oauth_timestamp%3D1%26oauth_token%3D370773112-"
            "GmHxMAgYyLbNEtIKZeRNFsMKPR9EyMZeS9weJAEb%26oauth_version%3D1.0%26q%3Da%2520b";
        // The signing key is the second and fourth credentials joined by "&".
        const QByteArray key = "kAzPIfP79Ty20p7aeg5IA8N2EOpkZ0VliBBeS8T7aCc&LswwdoUaIvS8ltyTt5jkRh4J50vUPVVHtR2YPi5kE";
        QCOMPARE(OAuth1Signer::signature("GET", QUrl(u"http://127.0.0.1:8080/1.1/x.json"_s), {{u"q"_s, u"a b"_s}},
                                         kSample, u"n"_s, 1),
                 QMessageAuthenticationCode::hash(base, key, QCryptographicHash::Sha1).toBase64());
    }

    void encodesTheRfc3986Way()
    {
        // A space becomes %20 rather than "+", "~" and "-._" stay as they are, "*" and "+" are
        // escaped, é becomes its two UTF-8 bytes, and keys are encoded like values.
        QCOMPARE(OAuth1Signer::encodedQuery({{u"q"_s, u"a b+c~*é"_s}, {u"x y"_s, u"-._"_s}}),
                 QByteArray("q=a%20b%2Bc~%2A%C3%A9&x%20y=-._"));
    }

    void makesNonces()
    {
        const QString first = OAuth1Signer::newNonce();
        QVERIFY2(QRegularExpression(u"^[A-Za-z0-9]{32}$"_s).match(first).hasMatch(), qPrintable(first));
        // Two nonces differing only shows they are not constant; it cannot prove randomness.
        QVERIFY(first != OAuth1Signer::newNonce());
    }
};

APP_TEST_MAIN(OAuth1SignerTest)
#include "tst_oauth1signer.moc"
