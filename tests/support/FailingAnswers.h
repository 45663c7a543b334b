#pragma once

#include "FixtureServer.h"

#include <QByteArray>
#include <QStringList>
#include <QtTest/QtTest>
#include <algorithm>

// The answers a JSON list client must turn into one failure, as a _data() table: nothing
// listening, an HTML page with status 200, JSON without the list ({} and []) and a bare value. A
// test adds its service's own error answers with addRow.
namespace FailingAnswers {

inline void addRow(const char *name, const QByteArray &body, int status,
                   const QByteArray &contentType = "application/json")
{
    QTest::newRow(name) << body << status << contentType;
}

inline void addColumnsAndSharedRows()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("status"); // 0: nothing listens
    QTest::addColumn<QByteArray>("contentType");
    addRow("closed port", {}, 0, {});
    addRow("html with 200", "<html><body>Sign in</body></html>", 200, "text/html");
    addRow("object without the list", "{}", 200);
    addRow("array", "[]", 200);
    addRow("bare text", "\"ok\"", 200);
}

// The base address to send the current row's request to: the server, answering with the row's
// answer on each of paths, or a port where nothing listens.
inline QString serve(FixtureServer &server, const QStringList &paths)
{
    QFETCH(QByteArray, body);
    QFETCH(int, status);
    QFETCH(QByteArray, contentType);
    if (!status)
        return FixtureServer::closedPortUrl().toString(QUrl::StripTrailingSlash);
    for (const QString &path : paths)
        server.route(path, body, status, contentType);
    return server.base();
}

// Whether none of the lines shows secret.
inline bool hide(const QStringList &lines, const QString &secret)
{
    return std::none_of(lines.begin(), lines.end(), [&](const QString &line) { return line.contains(secret); });
}

} // namespace FailingAnswers
