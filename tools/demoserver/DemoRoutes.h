#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <optional>

// The answers of the demo content that a file path alone cannot name. Every "routes.txt" below
// the content folder lists, one a line, a request under that folder and the file that answers it:
//     [METHOD] /path?name=value&other=* file [status] [content/type]
// Queries match as sets of decoded pairs, in any order; "*" stands for any value. The first
// matching line of a table wins; tables are read in path order. See demo/README.md.
class DemoRoutes
{
public:
    struct Answer
    {
        QString file; // absolute path
        int status = 200;
        QByteArray contentType; // empty: by the file's extension
    };

    // Reads every table below folder; false with a message naming the table and line on a bad line
    // (unreadable, or naming a file that does not exist).
    bool load(const QString &folder, QString *error);

    // The answer to a request (path decoded, query as sent), or none.
    std::optional<Answer> match(const QByteArray &method, const QString &path, const QString &rawQuery) const;

    qsizetype size() const { return m_routes.size(); }

private:
    using Query = QList<QPair<QString, QString>>;

    struct Route
    {
        QByteArray method;
        QString path;
        Query query;
        Answer answer;
    };

    bool loadTable(const QString &table, const QString &root, QString *error);
    static Query sortedQuery(const QString &rawQuery);
    static bool queryMatches(const Query &pattern, const Query &query);

    QList<Route> m_routes;
};
