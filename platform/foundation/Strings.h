#pragma once

#include <QString>
#include <QStringList>
#include <QVariantList>

namespace platform {

// The localized string table: "strings/<language>.json" packaged with the app, English as fallback.
class Strings
{
public:
    // The text for key; the key itself when no table has it.
    static QString localized(const QString &key);

    // Fills a printf-style format the way the app's texts use it: "%@" takes a text, "%i" and
    // "%d" an integer, "%02i" a zero-padded integer, "%%" a percent sign. Arguments are used in order.
    static QString format(const QString &format, const QVariantList &arguments);

    // Which table is read first; tests fix it. Defaults to the system language.
    static void setLanguage(const QString &language);
};

} // namespace platform
