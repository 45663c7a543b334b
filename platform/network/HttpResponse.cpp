/*
 * Reads headers and decodes the body of a finished response.
 */
#include "platform/network/HttpResponse.h"

#include <QStringDecoder>

namespace platform {

QByteArray HttpResponse::header(const QByteArray &name) const
{
    for (const auto &[key, value] : headers) {
        // Names match regardless of case and the first match wins; a missing header and an empty
        // one both give empty.
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    }
    return {};
}

QByteArray HttpResponse::charset() const
{
    const QList<QByteArray> parameters = header("Content-Type").split(';');
    // Starts at 1, skipping the media type before the first ";".
    for (qsizetype index = 1; index < parameters.size(); ++index) {
        const QByteArray parameter = parameters.at(index).trimmed();
        const qsizetype equals = parameter.indexOf('=');
        if (equals < 0 || parameter.left(equals).trimmed().toLower() != "charset")
            continue;
        QByteArray value = parameter.mid(equals + 1).trimmed();
        // Only a value quoted at both ends loses its quotes: "\"UTF-8\"" gives UTF-8, while a lone
        // quote stays.
        if (value.size() >= 2 && value.startsWith('"') && value.endsWith('"'))
            value = value.mid(1, value.size() - 2);
        return value;
    }
    return {};
}

QString HttpResponse::text() const
{
    if (const QByteArray named = charset(); !named.isEmpty()) {
        QStringDecoder decoder(named.constData());
        if (decoder.isValid())
            return decoder.decode(body);
    }
    return QString::fromUtf8(body);
}

} // namespace platform
