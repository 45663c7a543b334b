/*
 * Table-driven checks of UrlPolicy's three static functions: which addresses isSecureWebUrl
 * accepts, when two addresses share an origin, and what externalForm keeps of an address. Each
 * _data slot pairs address strings with the expected answer, and its partner parses them into QUrl
 * and compares one call's result.
 */
#include "TestEnvironment.h"
#include "platform/foundation/UrlPolicy.h"

#include <QApplication>

using platform::UrlPolicy;
using namespace Qt::StringLiterals;

class UrlPolicyTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void secureAddressesAreHttpsOrThisMachine_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("secure");
        QTest::newRow("https") << QStringLiteral("https://shop.example/wp-json/") << true;
        QTest::newRow("https in capitals") << QStringLiteral("HTTPS://shop.example/") << true;
        QTest::newRow("http elsewhere") << QStringLiteral("http://shop.example/") << false;
        QTest::newRow("http to 127.0.0.1") << QStringLiteral("http://127.0.0.1:47180/shop/") << true;
        QTest::newRow("http to 127.5.0.1") << QStringLiteral("http://127.5.0.1/") << true;
        QTest::newRow("http to ::1") << QStringLiteral("http://[::1]:8080/") << true;
        QTest::newRow("http to localhost") << QStringLiteral("http://localhost/token") << true;
        // The host must be the loopback address itself; a longer name that only begins with one is
        // refused, and so is one beginning with localhost.
        QTest::newRow("a name ending in a loopback address")
            << QStringLiteral("http://127.0.0.1.shop.example/") << false;
        QTest::newRow("a name starting with localhost") << QStringLiteral("http://localhost.shop.example/") << false;
        // Only http and https qualify, even for this machine.
        QTest::newRow("ftp to this machine") << QStringLiteral("ftp://127.0.0.1/") << false;
        QTest::newRow("no host") << QStringLiteral("https:///path") << false;
        // An empty QUrl has no scheme and gives false.
        QTest::newRow("empty") << QString() << false;
    }
    void secureAddressesAreHttpsOrThisMachine()
    {
        QFETCH(QString, address);
        QFETCH(bool, secure);
        QCOMPARE(UrlPolicy::isSecureWebUrl(QUrl(address)), secure);
    }

    void originsCompareSchemeHostAndPort_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<bool>("same");
        QTest::newRow("other path and query") << u"https://shop.example/a?x=1"_s << u"https://shop.example/b"_s << true;
        // Port 443 written out equals the https default, so the two are one origin.
        QTest::newRow("default port written out")
            << u"https://shop.example/"_s << u"https://shop.example:443/"_s << true;
        QTest::newRow("other port") << u"http://127.0.0.1:47180/"_s << u"http://127.0.0.1:47181/"_s << false;
        QTest::newRow("other scheme") << u"http://shop.example/"_s << u"https://shop.example/"_s << false;
        // A host that merely extends the other's name is a different origin.
        QTest::newRow("other host") << u"https://shop.example/"_s << u"https://shop.example.evil/"_s << false;
        // Two empty addresses are not the same origin, though they are equal.
        QTest::newRow("empty") << QString() << QString() << false;
    }
    void originsCompareSchemeHostAndPort()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(bool, same);
        QCOMPARE(UrlPolicy::isSameOrigin(QUrl(a), QUrl(b)), same);
    }

    // A mail address keeps only the fields of a mail, however another field is written; other
    // addresses are kept whole.
    void mailAddressesKeepOnlyTheFieldsOfAMail_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("handedOver");
        // Field names are judged after percent-decoding: the encoded subject comes out written
        // plainly, and the other encoded field is dropped.
        QTest::newRow("an encoded name") << u"mailto:x@example.test?%61ttach=/etc/passwd&%73ubject=Hi"_s
                                         << u"mailto:x@example.test?subject=Hi"_s;
        // from, in-reply-to and x-mailer are all dropped while subject stays.
        QTest::newRow("other header fields")
            << u"mailto:x@example.test?from=y@example.test&in-reply-to=%3Ca@b%3E&x-mailer=z&subject=Hi"_s
            << u"mailto:x@example.test?subject=Hi"_s;
        // A name with no value is dropped; the body field after it is kept.
        QTest::newRow("a name without a value")
            << u"mailto:x@example.test?attach&body=b"_s << u"mailto:x@example.test?body=b"_s;
        // The fragment goes whole, with the query-like text inside it.
        QTest::newRow("a fragment") << u"mailto:x@example.test?subject=Hi#?attach=/etc/passwd"_s
                                    << u"mailto:x@example.test?subject=Hi"_s;
        // The authority is removed and the path kept with its leading slash; the query goes too.
        QTest::newRow("an authority") << u"mailto://host.test/x@example.test?attach=/etc/passwd"_s
                                      << u"mailto:/x@example.test"_s;
        QTest::newRow("an encoded address")
            << u"mailto:J%C3%B6rg%20B@example.test?attach=/etc/passwd"_s << u"mailto:J%C3%B6rg%20B@example.test"_s;
        // Only mailto addresses are cut down: a web address keeps its query and fragment.
        QTest::newRow("web address") << u"https://example.test/a?attach=/etc/passwd#x"_s
                                     << u"https://example.test/a?attach=/etc/passwd#x"_s;
        QTest::newRow("phone number") << u"tel:+15550100"_s << u"tel:+15550100"_s;
    }
    void mailAddressesKeepOnlyTheFieldsOfAMail()
    {
        QFETCH(QString, address);
        QFETCH(QString, handedOver);
        // StrictMode parsing and FullyEncoded output let the expected strings be compared escape
        // for escape.
        QCOMPARE(UrlPolicy::externalForm(QUrl(address, QUrl::StrictMode)).toString(QUrl::FullyEncoded), handedOver);
    }
};

APP_TEST_MAIN(UrlPolicyTest)
#include "tst_urlpolicy.moc"
