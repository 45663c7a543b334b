/*
 * Tests the shop login and its stored token against a local FixtureServer. init points the token
 * address at the server through a ScopedConfig, starts a session, clears any stored token and
 * starts capturing lines. cleanup fails the test if a line holds the password, either token or a
 * key. login, storedToken and storeToken wrap the asynchronous calls and wait for their
 * completions, so the tests read like plain calls. The tests cover the stored token and its file
 * mode, the form sent, failures that keep the old token, a full disk, redirects, insecure
 * addresses, logout and a new session.
 */
#include "../ShopFetch.h"
#include "FixtureServer.h"
#include "FullDisk.h"
#include "LogCapture.h"
#include "ScopedConfig.h"
#include "SecretMarkers.h"
#include "TestEnvironment.h"
#include "WaitUntilQuiet.h"
#include "platform/foundation/FileSecretBackend.h"
#include "shop/api/WooOS.h"

#include <QApplication>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <sys/stat.h>

using namespace Qt::StringLiterals;

namespace {

const QString kTokenPath = u"/wp-json/jwt-auth/v1/token"_s;
const QString kUser = u"mira.holt"_s;
// Characters a form must escape, so a wrong encoding shows.
const QString kPassword = u"p&ss=w+rd%20 \u00e9"_s;
const QString kOldToken = SecretMarkers::shopToken;

// The token field of shop/token.json, the value a successful login must store.
QString fixtureToken()
{
    return QJsonDocument::fromJson(FixtureServer::fixture(u"shop/token.json"_s))[u"token"_s].toString();
}

// Permission bits of path, setuid, setgid and sticky included; 0 when stat fails, so a missing
// file never matches 0600.
unsigned modeOf(const QString &path)
{
    struct stat info
    {
    };
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? unsigned(info.st_mode & 07777) : 0;
}

struct LoginOutcome
{
    int calls = 0;
    bool success = false;
    std::optional<QString> error;
};

} // namespace

class WooLoginTest : public QObject
{
    Q_OBJECT

    FixtureServer server;
    std::unique_ptr<ScopedConfig> settings;
    std::unique_ptr<LogCapture> log;
    std::unique_ptr<QtMessageCapture> messages;
    QObject context;

    // The old ScopedConfig is reset before the new one is made, so two never live at once.
    void useTokenUrl(const QString &address)
    {
        settings.reset();
        settings = std::make_unique<ScopedConfig>([&](Config::Settings &s) { s.shopTokenUrl = address; });
    }

    // Dereferences WooOS::shared, so a session must exist; init starts one.
    WooAPI &api() { return *WooOS::shared->api; }

    LoginOutcome login()
    {
        LoginOutcome outcome;
        // outcome is captured by reference; the waits below keep it in scope until the completion
        // has run.
        api().login(kUser, kPassword, &context, [&](bool success, const std::optional<QString> &error) {
            ++outcome.calls;
            outcome.success = success;
            outcome.error = error;
        });
        // These macros return void from the function they are in when they fail, which a function
        // returning LoginOutcome cannot do. Each one runs in a lambda, and the failure stays
        // recorded.
        [&] { QTRY_COMPARE(outcome.calls, 1); }();
        [&] { QVERIFY(waitUntilQuiet()); }();
        return outcome;
    }

    std::optional<QString> storedToken()
    {
        bool done = false;
        std::optional<QString> token;
        api().storedToken(&context, [&](const std::optional<QString> &stored) {
            done = true;
            token = stored;
        });
        [&] { QTRY_VERIFY(done); }();
        return token;
    }

    void storeToken(const std::optional<QString> &token)
    {
        bool stored = false;
        api().setStoredToken(token, &context, [&](bool done) { stored = done; });
        // Waits until the completion reports true; a write that reports false leaves the wait to
        // time out.
        QTRY_VERIFY(stored);
    }

private Q_SLOTS:
    void init()
    {
        useTokenUrl(server.base() + kTokenPath);
        WooOS::start(QUrl(server.base() + "/shop/"_L1), ShopTest::consumerKey, ShopTest::consumerSecret);
        // The token outlives sessions, so one left by an earlier test is cleared here.
        storeToken(std::nullopt);
        server.clearLog();
        log = std::make_unique<LogCapture>();
        messages = std::make_unique<QtMessageCapture>();
    }

    void cleanup()
    {
        ShopTest::verifyNoLineHolds(log->lines() + messages->lines(),
                                    {kPassword, fixtureToken(), kOldToken, ShopTest::consumerKey,
                                     ShopTest::consumerSecret});
        messages.reset();
        log.reset();
        settings.reset();
        WooOS::shared.reset();
    }

    void loginStoresTheToken()
    {
        server.routeFile(kTokenPath, u"shop/token.json"_s);
        const LoginOutcome outcome = login();
        QVERIFY(outcome.success);
        QCOMPARE(outcome.error, std::nullopt);
        QCOMPARE(storedToken(), fixtureToken());
        QCOMPARE(WooOS::shared->username, kUser);
        // 0600 means the token file can be read and written by its owner only.
        QCOMPARE(modeOf(platform::FileSecretBackend::defaultFilePath()), 0600u);
    }

    void formCarriesNameAndPasswordAsTyped()
    {
        server.routeFile(kTokenPath, u"shop/token.json"_s);
        login();
        QCOMPARE(server.requests().size(), 1);
        const FixtureServer::Request request = server.requests().constFirst();
        QCOMPARE(request.method, QByteArray("POST"));
        QCOMPARE(request.path, kTokenPath);
        QCOMPARE(request.header("Content-Type"), QByteArray("application/x-www-form-urlencoded"));
        // The form body, decoded back into pairs, must hold the name and then the password exactly
        // as typed.
        QCOMPARE(FixtureServer::decodedQuery(QString::fromLatin1(request.body)),
                 (QList<QPair<QString, QString>>{{u"username"_s, kUser}, {u"password"_s, kPassword}}));
        QVERIFY(request.header("Authorization").isEmpty());
    }

    void failedLoginKeepsTheOldToken_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("status");
        // Each row is an answer that carries no usable token; status 0 means no server answers at
        // all.
        QTest::newRow("token a number") << FixtureServer::fixture(u"shop/token_number.json"_s) << 200;
        QTest::newRow("incorrect password") << FixtureServer::fixture(u"shop/token_incorrect_password.json"_s) << 403;
        QTest::newRow("bare token text") << QByteArray("\"tok-bare\"") << 200;
        QTest::newRow("html") << QByteArray("<html>Log in</html>") << 200;
        QTest::newRow("closed port") << QByteArray() << 0;
    }
    void failedLoginKeepsTheOldToken()
    {
        QFETCH(QByteArray, body);
        QFETCH(int, status);
        storeToken(kOldToken);
        if (status)
            server.route(kTokenPath, body, status);
        else
            useTokenUrl(FixtureServer::closedPortUrl(kTokenPath).toString());
        const LoginOutcome outcome = login();
        QVERIFY(!outcome.success);
        QCOMPARE(outcome.error, WooAPI::tokenFailureText());
        QCOMPARE(storedToken(), kOldToken);
        // A failed login still leaves the username set.
        QCOMPARE(WooOS::shared->username, kUser);
    }

    void loginFailsWhenTheDiskCannotKeepTheToken()
    {
        server.routeFile(kTokenPath, u"shop/token.json"_s);
        // FullDisk covers the folder of the secret file. The old token is stored before the disk
        // is filled, so the failed write must leave it in place.
        FullDisk disk(QFileInfo(platform::FileSecretBackend::defaultFilePath()).absolutePath());
        storeToken(kOldToken);
        disk.fill();
        const LoginOutcome outcome = login();
        QVERIFY(!outcome.success);
        QCOMPARE(outcome.error, WooAPI::tokenNotStoredText());
        QCOMPARE(storedToken(), kOldToken);
    }

    // The password goes to the token address's own site alone: a 307 or 308 to another one sends
    // nothing there, and a token from there is never taken.
    void theLoginFormStaysOnItsSite_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("sameSite");
        QTest::newRow("307 elsewhere") << 307 << false;
        QTest::newRow("308 elsewhere") << 308 << false;
        QTest::newRow("307 on its site") << 307 << true;
    }
    void theLoginFormStaysOnItsSite()
    {
        QFETCH(int, status);
        QFETCH(bool, sameSite);
        FixtureServer elsewhere;
        // sameSite decides whether the redirect stays on the token server or leads to a second
        // one.
        FixtureServer &target = sameSite ? server : elsewhere;
        target.routeFile(u"/moved/token"_s, u"shop/token.json"_s);
        server.route(kTokenPath, FixtureServer::redirect(target.url(u"/moved/token"_s).toEncoded(), status));
        storeToken(kOldToken);
        const LoginOutcome outcome = login();
        QCOMPARE(outcome.success, sameSite);
        QCOMPARE(storedToken(), sameSite ? fixtureToken() : kOldToken);
        // In the same-site row elsewhere is never used, so this check only bites in the two rows
        // that redirect away.
        QVERIFY(elsewhere.requests().isEmpty());
        // After a same-site redirect the form, password included, is sent again to the new path.
        if (sameSite)
            QVERIFY(server.requests().last().body.contains("password="));
    }

    // The password never goes over a network in clear, nor anywhere else that is not https.
    void insecureTokenAddressSendsNothing_data()
    {
        QTest::addColumn<QString>("address");
        QTest::newRow("http elsewhere") << u"http://shop.example/wp-json/jwt-auth/v1/token"_s;
        QTest::newRow("empty") << QString();
        QTest::newRow("no scheme") << u"shop.example/wp-json/jwt-auth/v1/token"_s;
    }
    void insecureTokenAddressSendsNothing()
    {
        QFETCH(QString, address);
        // None of these rows reaches the fixture server, so any request logged there would mean
        // the form went out.
        useTokenUrl(address);
        storeToken(kOldToken);
        const LoginOutcome outcome = login();
        QVERIFY(!outcome.success);
        QCOMPARE(outcome.error, WooAPI::tokenFailureText());
        QVERIFY(server.requests().isEmpty());
        QCOMPARE(storedToken(), kOldToken);
    }

    void requestTokenHandsTheTokenOver()
    {
        server.routeFile(kTokenPath, u"shop/token.json"_s);
        int calls = 0;
        std::optional<QString> token;
        // requestToken hands the token to its completion and, as the last check shows, stores it
        // too.
        api().requestToken(kUser, kPassword, &context,
                           [&](bool success, const std::optional<QString> &received,
                               const std::optional<QString> &error) {
                               ++calls;
                               QVERIFY(success && !error);
                               token = received;
                           });
        QTRY_COMPARE(calls, 1);
        QCOMPARE(token, fixtureToken());
        QCOMPARE(storedToken(), fixtureToken());
    }

    void logoutForgetsTokenAndUser()
    {
        server.routeFile(kTokenPath, u"shop/token.json"_s);
        login();
        server.clearLog();
        api().logout();
        QCOMPARE(storedToken(), std::nullopt);
        QCOMPARE(WooOS::shared->username, std::nullopt);
        // With nothing to forget it forgets nothing more, and never asks the server.
        api().logout();
        QCOMPARE(storedToken(), std::nullopt);
        QVERIFY(waitUntilQuiet());
        QVERIFY(server.requests().isEmpty());
    }

    void newSessionStartsWithoutUser()
    {
        server.routeFile(kTokenPath, u"shop/token.json"_s);
        login();
        QCOMPARE(WooOS::shared->username, kUser);
        // Keeps the first session alive so the comparison below can show that a different one was
        // made.
        const auto first = WooOS::shared;
        WooOS::start(QUrl(server.base() + "/shop/"_L1), ShopTest::consumerKey, ShopTest::consumerSecret);
        QVERIFY(WooOS::shared != first);
        QCOMPARE(WooOS::shared->username, std::nullopt);
        // The token outlives the session.
        QCOMPARE(storedToken(), fixtureToken());
    }
};

APP_TEST_MAIN(WooLoginTest)
#include "tst_woologin.moc"
