/*
 * Percent-encoding yields only ASCII bytes, so reading them as Latin-1 loses nothing.
 */
#include "listkit/text/QueryValue.h"

#include <QUrl>

QString encodedQueryValue(const QString &text)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(text));
}
