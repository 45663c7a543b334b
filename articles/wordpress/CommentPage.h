#pragma once

#include <QString>
#include <optional>

// The comment thread page of one post, shown as HTML in the web page screen.
struct CommentPage
{
    QString html;
    QString baseUrl;

    // configuration: "<base address>;<short name>;<identifier format>", where "%d" in the format
    // stands for the post id. Nothing without three parts, a post id or link, or with a short name
    // that is not letters, digits, "_" and "-".
    static std::optional<CommentPage> make(const QString &configuration, std::optional<qint64> postId,
                                           const std::optional<QString> &postLink, const QString &commentHost);

    // text as the inside of a JavaScript string literal that also sits safely in HTML.
    static QString escapedForScript(const QString &text);
};
