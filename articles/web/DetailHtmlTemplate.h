#pragma once

#include <QString>
#include <optional>

// The article page the detail screens render: the packaged style sheet and the article's HTML.
// Both are put in as they are in one pass, so placeholders inside them ("%1", "%@") stay text.
QString detailHtmlTemplate(const QString &styleSheet, const QString &body);

// The packaged style sheet "style.css" with the brand's tint as "--tint-color"; nullopt when it
// is missing.
std::optional<QString> packagedStyleSheet();
