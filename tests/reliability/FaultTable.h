#pragma once

#include "ClientOutcome.h"
#include "FixtureServer.h"
#include "MarkedSecrets.h"
#include "ScopedConfig.h"
#include "SecretMarkers.h"
#include "WaitUntilQuiet.h"
#include "platform/network/HttpClient.h"
#include "platform/network/NetworkRules.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest/QtTest>
#include <functional>
#include <memory>

// One client of the app as the faulty-server table drives it.
struct FaultClient
{
    QString name;
    // What the service answers when all is well: the table's first row shows that the client,
    // pointed at the server this way, fills its list from it.
    QByteArray goodAnswer;
    QByteArray contentType = "application/json";
    // Points the settings at the server's base address (none when start takes the address).
    std::function<void(Config::Settings &settings, const QString &base)> pointAt;
    // Sends the client's request; every completion records into outcome.
    std::function<void(const QString &base, QObject *context, const std::shared_ptr<ClientOutcome> &outcome)> start;
};

// Every client against the fixture server for each fault: exactly one completion, on the main
// thread, within the tests' wait limit; a failure or an empty result unless the answer was good; no
// crash. Every secret setting holds its marker (SecretWatch fails the run when one is logged).
namespace FaultTable {

enum class Fault {
    GoodAnswer,
    ConnectionRefused,
    NoAnswerInTime,
    ServerErrorPage,
    HtmlPage,
    CutInTheMiddle,
    BareNumber,
    BareText,
    ObjectForArray,
    ArrayForObject,
    WrongElements,
    StringsForNumbers,
    InvalidUtf8,
    RedirectLoop,
    RedirectToFile,
    RedirectToData,
    RedirectElsewhere,
    Dripping,
    LargerThanTheLimit,
};

// Rows a client must fail; the others may also end in an empty list, and the good answer fills
// it. Elements of the wrong type, strings for numbers and invalid UTF-8 may be read leniently
// (default records, numbers from their text, replacement characters): anything but a crash.
enum class Expect { Failure, FailureOrEmpty, Anything, Filled };

struct FaultRow
{
    Fault fault;
    const char *name;
    Expect expect;
};

inline const QList<FaultRow> &faults()
{
    static const QList<FaultRow> all{
        {Fault::GoodAnswer, "good answer", Expect::Filled},
        {Fault::ConnectionRefused, "connection refused", Expect::Failure},
        {Fault::NoAnswerInTime, "no answer in time", Expect::Failure},
        {Fault::ServerErrorPage, "500 with an HTML page", Expect::FailureOrEmpty},
        {Fault::HtmlPage, "200 with an HTML page", Expect::FailureOrEmpty},
        {Fault::CutInTheMiddle, "cut in the middle", Expect::FailureOrEmpty},
        {Fault::BareNumber, "bare number", Expect::FailureOrEmpty},
        {Fault::BareText, "bare text", Expect::FailureOrEmpty},
        {Fault::ObjectForArray, "object for array", Expect::FailureOrEmpty},
        {Fault::ArrayForObject, "array for object", Expect::FailureOrEmpty},
        {Fault::WrongElements, "elements of the wrong type", Expect::Anything},
        {Fault::StringsForNumbers, "strings for numbers", Expect::Anything},
        {Fault::InvalidUtf8, "invalid UTF-8", Expect::Anything},
        {Fault::RedirectLoop, "redirect loop", Expect::Failure},
        {Fault::RedirectToFile, "redirect to file:", Expect::Failure},
        {Fault::RedirectToData, "redirect to data:", Expect::Failure},
        // A client may follow it, as long as nothing secret reaches the other site (see runRow).
        {Fault::RedirectElsewhere, "307 to another site", Expect::Anything},
        {Fault::Dripping, "an answer that trickles in for ever", Expect::Failure},
        {Fault::LargerThanTheLimit, "larger than the body limit", Expect::Failure},
    };
    return all;
}

constexpr int kTimeoutCeilingMs = 400;
constexpr qint64 kBodyLimitBytes = 64 * 1024;

// Every number of a JSON document as its text ("id": "12").
inline QJsonValue numbersAsStrings(const QJsonValue &value)
{
    if (value.isDouble())
        return QString::number(value.toDouble(), 'g', 17);
    if (value.isArray()) {
        QJsonArray array;
        for (const QJsonValue element : value.toArray())
            array.append(numbersAsStrings(element));
        return array;
    }
    if (value.isObject()) {
        QJsonObject object = value.toObject();
        for (auto it = object.begin(); it != object.end(); ++it)
            it.value() = numbersAsStrings(it.value());
        return object;
    }
    return value;
}

inline QByteArray withStringsForNumbers(const QByteArray &good)
{
    const QJsonDocument document = QJsonDocument::fromJson(good);
    if (document.isNull())
        return good; // a feed: no numbers to speak of
    const QJsonValue changed = numbersAsStrings(document.isArray() ? QJsonValue(document.array())
                                                                   : QJsonValue(document.object()));
    return changed.isArray() ? QJsonDocument(changed.toArray()).toJson() : QJsonDocument(changed.toObject()).toJson();
}

// The good answer with bytes that are no UTF-8 at the start of every text: JSON strings after a
// name, XML element texts.
inline QByteArray withInvalidUtf8(QByteArray good)
{
    const QByteArray invalid("\xC3\x28\xFF\xFE");
    QByteArray result;
    for (qsizetype i = 0; i < good.size(); ++i) {
        result.append(good.at(i));
        if (good.at(i) == '>' || (good.at(i) == '"' && result.size() >= 2 && result.at(result.size() - 2) == ':'))
            result.append(invalid);
    }
    return result;
}

inline FixtureServer::Reply htmlPage(int status, const QByteArray &body)
{
    FixtureServer::Reply reply;
    reply.status = status;
    reply.contentType = "text/html";
    reply.body = body;
    return reply;
}

inline FixtureServer::Reply redirectTo(const QByteArray &location, int status = 302)
{
    FixtureServer::Reply reply = htmlPage(status, "<html><body>Moved</body></html>");
    reply.headers = {{"Location", location}};
    return reply;
}

// Makes the server answer every request as the fault has it (elsewhere stands for another site,
// with the good answer); the base address to send to.
inline QString serve(FixtureServer &server, FixtureServer &elsewhere, Fault fault, const FaultClient &client)
{
    using namespace Qt::StringLiterals;
    FixtureServer::Reply reply;
    reply.contentType = client.contentType;
    switch (fault) {
    case Fault::GoodAnswer:
        reply.body = client.goodAnswer;
        break;
    case Fault::ConnectionRefused:
        return FixtureServer::closedPortUrl().adjusted(QUrl::RemovePath).toString();
    case Fault::NoAnswerInTime:
        reply.body = client.goodAnswer;
        server.hold(FixtureServer::anyTarget);
        break;
    case Fault::ServerErrorPage:
        reply = htmlPage(500, "<html><body><h1>Internal Server Error</h1></body></html>");
        break;
    case Fault::HtmlPage:
        reply = htmlPage(200, "<!DOCTYPE html><html><body>Sign in</body></html>");
        break;
    case Fault::CutInTheMiddle:
        reply.body = client.goodAnswer.left(client.goodAnswer.size() / 2);
        break;
    case Fault::BareNumber:
        reply.body = "42";
        break;
    case Fault::BareText:
        reply.body = "\"x\"";
        break;
    case Fault::ObjectForArray:
        reply.body = "{\"items\":{},\"data\":{},\"id\":{}}";
        break;
    case Fault::ArrayForObject:
        reply.body = "[]";
        break;
    case Fault::WrongElements:
        reply.body = "[1,\"x\",null,[],true]";
        break;
    case Fault::StringsForNumbers:
        reply.body = withStringsForNumbers(client.goodAnswer);
        break;
    case Fault::InvalidUtf8:
        reply.body = withInvalidUtf8(client.goodAnswer);
        break;
    case Fault::RedirectLoop:
        reply = redirectTo("/again");
        break;
    case Fault::RedirectToFile:
        reply = redirectTo("file:///etc/passwd");
        break;
    case Fault::RedirectToData:
        reply = redirectTo("data:application/json,%5B%5D");
        break;
    case Fault::RedirectElsewhere:
        elsewhere.route(FixtureServer::anyTarget, client.goodAnswer, 200, client.contentType);
        reply = redirectTo(elsewhere.url(u"/elsewhere"_s).toEncoded(), 307);
        break;
    case Fault::Dripping:
        // A byte at a time, each well within the idle timeout: only a deadline ends it.
        reply.chunks = QList<QByteArray>(1000, " ");
        reply.chunkPauseMs = kTimeoutCeilingMs / 8;
        break;
    case Fault::LargerThanTheLimit:
        // Streamed without a length, so that neither side holds it whole.
        reply.chunks = QList<QByteArray>(8, "[" + QByteArray(kBodyLimitBytes / 4, ' '));
        break;
    }
    server.route(FixtureServer::anyTarget, reply);
    return server.base();
}

inline const char *resultName(const std::optional<ClientOutcome::Result> &result)
{
    if (!result)
        return "none";
    switch (*result) {
    case ClientOutcome::Result::Failed:
        return "a failure";
    case ClientOutcome::Result::Empty:
        return "an empty list";
    case ClientOutcome::Result::Filled:
        return "a filled list";
    }
    return "?";
}

inline bool meets(Expect expect, ClientOutcome::Result result)
{
    switch (expect) {
    case Expect::Failure:
        return result == ClientOutcome::Result::Failed;
    case Expect::FailureOrEmpty:
        return result != ClientOutcome::Result::Filled;
    case Expect::Anything:
        return true;
    case Expect::Filled:
        return result == ClientOutcome::Result::Filled;
    }
    return false;
}

inline void addRows(const QList<FaultClient> &clients)
{
    QTest::addColumn<int>("client");
    QTest::addColumn<int>("fault");
    for (int c = 0; c < clients.size(); ++c) {
        for (int f = 0; f < faults().size(); ++f)
            QTest::addRow("%s: %s", qPrintable(clients.at(c).name), faults().at(f).name) << c << f;
    }
}

// The limits a row shortens, restored when it ends: the body limit always (no good answer comes
// near it), the timeouts only where the server holds or drips its answer, so that a busy machine
// cannot time out the others.
struct ShortenedLimits
{
    explicit ShortenedLimits(Fault fault)
    {
        if (fault == Fault::NoAnswerInTime || fault == Fault::Dripping)
            platform::NetworkRules::setCeilingMs(kTimeoutCeilingMs);
        platform::NetworkRules::setBodyLimitBytes(kBodyLimitBytes);
    }
    ~ShortenedLimits()
    {
        platform::NetworkRules::setCeilingMs(0);
        platform::NetworkRules::setBodyLimitBytes(platform::NetworkRules::defaultBodyLimitBytes);
    }
};

inline void runRow(const QList<FaultClient> &clients)
{
    QFETCH(int, client);
    QFETCH(int, fault);
    const FaultClient &tested = clients.at(client);
    const FaultRow &row = faults().at(fault);

    FixtureServer server;
    FixtureServer elsewhere;
    const QString base = serve(server, elsewhere, row.fault, tested);
    const MarkedSecrets secrets;
    const ScopedConfig pointed([&](Config::Settings &settings) {
        if (tested.pointAt)
            tested.pointAt(settings, base);
    });
    const ShortenedLimits limits(row.fault);
    auto outcome = std::make_shared<ClientOutcome>();
    {
        QObject context;
        tested.start(base, &context, outcome);
        QTRY_COMPARE(outcome->completions, 1);
        QVERIFY(waitUntilQuiet());
        QCOMPARE(outcome->completions, 1);
    }
    QVERIFY(outcome->onMainThread);
    QVERIFY2(meets(row.expect, *outcome->result), resultName(outcome->result));
    if (row.fault != Fault::ConnectionRefused)
        QVERIFY2(!server.requests().isEmpty(), "the client never reached the server");
    // No body, credential or key goes to another site.
    for (const FixtureServer::Request &request : elsewhere.requests()) {
        QVERIFY(request.body.isEmpty());
        QVERIFY(request.header("Authorization").isEmpty());
        for (const QString &secret : SecretMarkers::all())
            QVERIFY(!request.target.contains(secret));
    }
}

} // namespace FaultTable
