/*
 * Builds the filter part of a post request's query, shared by providers.
 */
#include "articles/wordpress/ContentProvider.h"

QString ContentProvider::postFilters(const RequestParams &params, const QString &categoryName, const QString &tagName)
{
    QString query;
    // Each filter starts with "&", to follow a query already begun. Page 2 and tag "x" under the
    // name "tag" give "&page=2&tag=x".
    if (params.page)
        query += QStringLiteral("&page=") + QString::number(*params.page);
    if (params.category)
        query += QLatin1Char('&') + categoryName + QLatin1Char('=') + *params.category;
    if (params.searchQuery)
        query += QStringLiteral("&search=") + *params.searchQuery;
    if (params.tag)
        query += QLatin1Char('&') + tagName + QLatin1Char('=') + *params.tag;
    return query;
}
