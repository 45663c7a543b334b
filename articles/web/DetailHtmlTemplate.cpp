#include "articles/web/DetailHtmlTemplate.h"

#include "platform/foundation/Resources.h"

QString detailHtmlTemplate(const QString &styleSheet, const QString &body)
{
    return QStringLiteral("<html><head><meta name=\"viewport\" content=\"width=device-width, initial-scale=1, "
                          "minimum-scale=1, maximum-scale=1, user-scalable=0\" /><style type=\"text/css\">")
           + styleSheet + QStringLiteral("</style></head><body><p>") + body + QStringLiteral("</p></body></html>");
}

std::optional<QString> packagedStyleSheet()
{
    const auto bytes = platform::Resources::readFile(QStringLiteral("style.css"));
    if (!bytes)
        return std::nullopt;
    return QString::fromUtf8(*bytes);
}
