#pragma once

#include "FixtureServer.h"
#include "WaitUntilQuiet.h"
#include "platform/foundation/Log.h"
#include "shop/api/WooAPI.h"

#include <QCoreApplication>
#include <QThread>
#include <QtTest/QtTest>
#include <memory>

// What one shop fetch gave: how often its completion ran (and whether always on the main thread),
// and its last outcome. Value is a shared record or an optional list of them.
template <typename Value>
struct ShopOutcome
{
    int calls = 0;
    bool onMainThread = true;
    bool success = false;
    Value value{};
    std::optional<QString> error;

    void record(bool succeeded, const Value &received, const std::optional<QString> &failure)
    {
        ++calls;
        onMainThread = onMainThread && QThread::currentThread() == QCoreApplication::instance()->thread();
        success = succeeded;
        value = received;
        error = failure;
    }
};

template <typename Record>
using ObjectOutcome = ShopOutcome<std::shared_ptr<Record>>;
template <typename Record>
using ArrayOutcome = ShopOutcome<std::optional<QList<std::shared_ptr<Record>>>>;

// Waits for the completion, then until nothing is under way: a second one would have come by then.
template <typename Value>
void verifyCompletedOnce(const ShopOutcome<Value> &outcome)
{
    QTRY_COMPARE(outcome.calls, 1);
    QVERIFY(waitUntilQuiet());
    QCOMPARE(outcome.calls, 1);
    QVERIFY(outcome.onMainThread);
}

// A completion that records into outcome, which the caller keeps alive to the end of the test.
template <typename Value>
auto recordInto(const std::shared_ptr<ShopOutcome<Value>> &outcome)
{
    return [outcome](bool success, const Value &value, const std::optional<QString> &error) {
        outcome->record(success, value, error);
    };
}

// The shop settings and session the tests use: keys with characters a query must escape.
namespace ShopTest {

inline const QString consumerKey = QStringLiteral("ck_7f3a&key=1+2");
inline const QString consumerSecret = QStringLiteral("cs_9b#secret %41");

// Every form in which a secret could show up in a line: as it is and percent-encoded.
inline QStringList forms(const QStringList &secrets)
{
    QStringList all;
    for (const QString &secret : secrets)
        all << secret << QString::fromLatin1(QUrl::toPercentEncoding(secret)) << secret.left(8);
    return all;
}

// Fails the current test when a console line or Qt message holds one of the secrets.
inline void verifyNoLineHolds(const QStringList &lines, const QStringList &secrets)
{
    for (const QString &line : lines) {
        for (const QString &secret : forms(secrets))
            QVERIFY2(!line.contains(secret), qPrintable(line));
    }
}

// The query items of a request as a PHP site reads them, "consumer_key" and "consumer_secret" included.
inline QList<QPair<QString, QString>> queryOf(const QUrl &address)
{
    return FixtureServer::decodedQuery(address.query(QUrl::FullyEncoded));
}

} // namespace ShopTest

// Collects the Qt messages (qDebug, qWarning...) written while it lives, as LogCapture does the
// console lines.
class QtMessageCapture
{
public:
    QtMessageCapture()
    {
        s_lines = &m_lines;
        s_previous = qInstallMessageHandler(&QtMessageCapture::handle);
    }
    ~QtMessageCapture()
    {
        qInstallMessageHandler(s_previous);
        s_lines = nullptr;
    }
    QtMessageCapture(const QtMessageCapture &) = delete;
    QtMessageCapture &operator=(const QtMessageCapture &) = delete;

    const QStringList &lines() const { return m_lines; }

private:
    static void handle(QtMsgType type, const QMessageLogContext &context, const QString &message)
    {
        if (s_lines)
            s_lines->append(message);
        if (s_previous)
            s_previous(type, context, message);
    }

    static inline QStringList *s_lines = nullptr;
    static inline QtMessageHandler s_previous = nullptr;
    QStringList m_lines;
};

namespace ShopTest {

// A route target for path whose query holds items, percent-encoded, in the order given.
inline QString target(const QString &path, const QList<QPair<QString, QString>> &items)
{
    QStringList pairs;
    for (const auto &[name, value] : items)
        pairs.append(QString::fromLatin1(QUrl::toPercentEncoding(name) + '=' + QUrl::toPercentEncoding(value)));
    return path + u'?' + pairs.join(u'&');
}

// The two keys as the client sends them, last.
inline QList<QPair<QString, QString>> keys()
{
    return {{QStringLiteral("consumer_key"), consumerKey}, {QStringLiteral("consumer_secret"), consumerSecret}};
}

} // namespace ShopTest
