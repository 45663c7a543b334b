/*
 * Loads route tables into one ordered list and answers requests by scanning it. load finds every
 * routes.txt below the content folder and sorts the paths; loadTable turns each line into a Route,
 * prefixes its path with the table's folder relative to the root, and checks that its answer file
 * exists in that folder. match normalises the incoming query as the table queries were, decoded
 * and sorted by name, so the first-match scan can compare them pair by pair. A bad line stops the
 * load with a message and keeps the routes read before it.
 */
#include "DemoRoutes.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUrl>
#include <QUrlQuery>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

const QString tableName = u"routes.txt"_s;

bool isMethod(const QString &token)
{
    // Only upper-case words count as a method, so "get" is not taken for one and then fails the
    // check that the path starts with '/'.
    static const QRegularExpression methodPattern(u"^[A-Z]+$"_s);
    return methodPattern.match(token).hasMatch();
}

bool isStatus(const QString &token)
{
    // A three-digit code from 100 to 599; any other option must contain a '/' to pass as a content
    // type.
    static const QRegularExpression statusPattern(u"^[1-5][0-9][0-9]$"_s);
    return statusPattern.match(token).hasMatch();
}

} // namespace

bool DemoRoutes::load(const QString &folder, QString *error)
{
    m_routes.clear();
    QStringList tables;
    QDirIterator it(folder, {tableName}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        tables.append(it.next());
    // Sorting by full path makes the first-match order independent of the order the folder walk
    // finds the tables.
    tables.sort();
    for (const QString &table : tables) {
        if (!loadTable(table, folder, error))
            return false;
    }
    return true;
}

bool DemoRoutes::loadTable(const QString &table, const QString &root, QString *error)
{
    QFile file(table);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        *error = u"%1: %2"_s.arg(table, file.errorString());
        return false;
    }
    const QString folder = QFileInfo(table).absolutePath();
    // Requests in a table are relative to its folder: "/wp-json/..." in demo/wordpress/ is
    // "/wordpress/wp-json/..." on the server.
    QString prefix = QDir(root).relativeFilePath(folder);
    // For a table in the root itself relativeFilePath gives ".", which becomes no prefix; a table
    // in root/wordpress gets "/wordpress".
    prefix = prefix == u"."_s ? QString() : u'/' + prefix;

    int lineNumber = 0;
    while (!file.atEnd()) {
        ++lineNumber;
        // Everything from the first '#' on is a comment, so neither the path nor the query can
        // hold a literal '#'.
        const QString line = QString::fromUtf8(file.readLine()).section(u'#', 0, 0).trimmed();
        if (line.isEmpty())
            continue;
        QStringList tokens = line.split(QRegularExpression(u"\\s+"_s));
        const auto fail = [&](const QString &why) {
            *error = u"%1:%2: %3"_s.arg(table).arg(lineNumber).arg(why);
            return false;
        };
        Route route;
        // Without a method token the route is a GET; the token is removed, so the path comes first
        // from here on.
        route.method = isMethod(tokens.first()) ? tokens.takeFirst().toLatin1() : "GET"_ba;
        if (tokens.size() < 2 || !tokens.first().startsWith(u'/'))
            return fail(u"expected [METHOD] /path?query file [status] [content/type]"_s);
        const QString target = tokens.takeFirst();
        // Decoded the way the server decodes a request's path, so both are compared in the same
        // form.
        route.path = prefix + QUrl::fromPercentEncoding(target.section(u'?', 0, 0).toUtf8());
        // A target without '?' gives an empty query, which matches only requests that send no
        // query pairs.
        route.query = sortedQuery(target.section(u'?', 1));
        const QString answerFile = tokens.takeFirst();
        // Absolute names and any ".." segment are refused, so the answer file is always named
        // below the table's folder.
        if (QDir::isAbsolutePath(answerFile) || answerFile.split(u'/').contains(u".."_s))
            return fail(u"the answer file must lie in the table's folder: "_s + answerFile);
        route.answer.file = folder + u'/' + answerFile;
        if (!QFileInfo(route.answer.file).isFile())
            return fail(u"no such answer file: "_s + answerFile);
        // Options come in any order; a later status or content type replaces an earlier one.
        for (const QString &option : tokens) {
            if (isStatus(option))
                route.answer.status = option.toInt();
            else if (option.contains(u'/'))
                route.answer.contentType = option.toLatin1();
            else
                return fail(u"neither a status nor a content type: "_s + option);
        }
        m_routes.append(route);
    }
    return true;
}

DemoRoutes::Query DemoRoutes::sortedQuery(const QString &rawQuery)
{
    Query query = QUrlQuery(rawQuery).queryItems(QUrl::FullyDecoded);
    // A stable sort by name alone keeps repeated names in their sent order, so "a=1&a=2" matches
    // only a pattern that lists them in that order.
    std::stable_sort(query.begin(), query.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    return query;
}

// "*" matches any value, even an empty one, but the name must be there, and the counts must agree:
// a two-pair pattern never matches a three-pair query.
bool DemoRoutes::queryMatches(const Query &pattern, const Query &query)
{
    if (pattern.size() != query.size())
        return false;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        if (pattern[i].first != query[i].first)
            return false;
        if (pattern[i].second != u"*"_s && pattern[i].second != query[i].second)
            return false;
    }
    return true;
}

std::optional<DemoRoutes::Answer> DemoRoutes::match(const QByteArray &method, const QString &path,
                                                    const QString &rawQuery) const
{
    const Query query = sortedQuery(rawQuery);
    for (const Route &route : m_routes) {
        // The first route in table order wins, so an earlier route with "*" hides a later, more
        // specific one for the same method and path.
        if (route.method == method && route.path == path && queryMatches(route.query, query))
            return route.answer;
    }
    return std::nullopt;
}
