#pragma once

#include <QString>

namespace platform {

// A title as a button shows it: a button takes "&" as the mark of a keyboard shortcut, so a title
// such as "Fell & Trail" would lose its ampersand and underline the next letter.
inline QString buttonText(QString title)
{
    return title.replace(u'&', QLatin1String("&&"));
}

} // namespace platform
