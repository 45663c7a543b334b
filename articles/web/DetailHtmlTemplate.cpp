/*
 * Builds the HTML page for detail screens: the packaged style sheet, preceded by a tint variable,
 * goes into the head, and the article body goes into a single paragraph.
 */
#include "articles/web/DetailHtmlTemplate.h"

#include "app/bars/AppColors.h"
#include "platform/foundation/Resources.h"

using namespace Qt::StringLiterals;

QString detailHtmlTemplate(const QString &styleSheet, const QString &body)
{
    return QStringLiteral("<html><head><meta name=\"viewport\" content=\"width=device-width, initial-scale=1, "
                          "minimum-scale=1, maximum-scale=1, user-scalable=0\" /><style type=\"text/css\">")
           + styleSheet + QStringLiteral("</style></head><body><p>") + body + QStringLiteral("</p></body></html>");
}

std::optional<QString> packagedStyleSheet()
{
    const auto bytes = platform::Resources::readFile(QStringLiteral("style.css"));
    // A missing style.css gives nullopt, and ArticleWebView::loadArticle then loads nothing.
    if (!bytes)
        return std::nullopt;
    // The sheet colours links with the brand's tint, which is a per-build setting.
    return u":root { --tint-color: %1; }\n"_s.arg(AppColors::themeTintColor().name()) + QString::fromUtf8(*bytes);
}
