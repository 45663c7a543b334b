#pragma once

#include <QByteArray>
#include <QList>
#include <QNetworkReply>
#include <QPair>
#include <QString>
#include <QUrl>

namespace platform {

// What came back for one request. A transport failure (no HTTP answer at all: refused, reset,
// timed out, unsupported scheme) has status 0; an HTTP error status still carries its body.
struct HttpResponse
{
    QUrl url;
    int statusCode = 0;
    QByteArray body;
    QList<QPair<QByteArray, QByteArray>> headers;
    QNetworkReply::NetworkError error = QNetworkReply::NoError;
    QString errorText; // never holds the address's query

    bool hasHttpAnswer() const { return statusCode != 0; }
    bool isTransportFailure() const { return !hasHttpAnswer(); }
    bool isSuccess() const { return statusCode >= 200 && statusCode < 300; }
    QByteArray header(const QByteArray &name) const;
    // The charset parameter of the Content-Type ("text/xml; charset=\"ISO-8859-1\""), empty when
    // it names none.
    QByteArray charset() const;
    // The body as text, decoded by the charset its Content-Type names; UTF-8 when it names none
    // or one the platform cannot decode.
    QString text() const;
};

} // namespace platform
