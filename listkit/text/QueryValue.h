#pragma once

#include <QString>

// A text from a user, the configuration or a server made one query value (or one path segment):
// its UTF-8 bytes percent-encoded except letters, digits and "-._~". So "&", "=", "+", "#", "/"
// and "?" in it stand for themselves and cannot add a parameter or change the path; plain words
// come out as they went in.
QString encodedQueryValue(const QString &text);
