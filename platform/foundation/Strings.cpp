/*
 * Serves localized texts from JSON tables packaged under "strings/" and fills printf-style
 * formats. Each table is read on first use and kept, by language, in one shared Tables instance.
 * localized tries the current language, then "en", then returns the key.
 */
#include "platform/foundation/Strings.h"

#include "platform/foundation/Resources.h"

#include <QHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>

namespace platform {
namespace {

struct Tables
{
    // Only the language part of the locale name is kept: "de_CH" gives "de".
    QString language = QLocale::system().name().section(u'_', 0, 0);
    QHash<QString, QJsonObject> loaded;

    const QJsonObject &table(const QString &name)
    {
        auto it = loaded.find(name);
        if (it == loaded.end()) {
            const auto bytes = Resources::readFile(QStringLiteral("strings/%1.json").arg(name));
            // A missing or unparsable file is cached as an empty object. It is then never read
            // again, and every lookup in it misses.
            it = loaded.insert(name, bytes ? QJsonDocument::fromJson(*bytes).object() : QJsonObject());
        }
        return *it;
    }
};

Tables &tables()
{
    static Tables instance;
    return instance;
}

} // namespace

QString Strings::localized(const QString &key)
{
    Tables &all = tables();
    // A value that is not a string is skipped like a missing one. With the language set to "en",
    // the English table is simply looked at twice.
    for (const QString &name : {all.language, QStringLiteral("en")}) {
        const QJsonValue value = all.table(name).value(key);
        if (value.isString())
            return value.toString();
    }
    return key;
}

QString Strings::format(const QString &format, const QVariantList &arguments)
{
    QString out;
    out.reserve(format.size() + 16);
    qsizetype next = 0;
    for (qsizetype i = 0; i < format.size(); ++i) {
        const QChar c = format.at(i);
        // A "%" at the very end is copied as it is.
        if (c != u'%' || i + 1 >= format.size()) {
            out += c;
            continue;
        }
        qsizetype j = i + 1;
        if (format.at(j) == u'%') {
            out += u'%';
            i = j;
            continue;
        }
        bool zeroPad = false;
        int width = 0;
        if (format.at(j) == u'0') {
            zeroPad = true;
            ++j;
        }
        while (j < format.size() && format.at(j).isDigit())
            width = width * 10 + format.at(j++).digitValue();
        // A specifier cut off by the end, such as "%02" at the end, is copied from its "%" on.
        if (j >= format.size()) {
            out += format.mid(i);
            break;
        }
        const QChar kind = format.at(j);
        const QVariant argument = next < arguments.size() ? arguments.at(next) : QVariant();
        // Example: "%03i" with 7 reads width 3 with zero fill and gives "007". A missing argument
        // gives an empty text for "%@" and 0 for "%i".
        if (kind == u'@') {
            out += argument.toString();
        } else if (kind == u'i' || kind == u'd') {
            out += QStringLiteral("%1").arg(argument.toLongLong(), width, 10, QChar(zeroPad ? u'0' : u' '));
        } else {
            // An unknown conversion such as "%s" is copied unchanged and uses up no argument.
            out += format.mid(i, j - i + 1);
            i = j;
            continue;
        }
        ++next;
        i = j;
    }
    return out;
}

void Strings::setLanguage(const QString &language)
{
    tables().language = language;
}

} // namespace platform
