#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// Every whole match of pattern (case-sensitive, no options) in text, in order. A pattern that does
// not compile writes "invalid regex: " and the reason to the console and gives an empty list.
QStringList regexMatches(const QString &pattern, const std::optional<QString> &text);
