#include "platform/foundation/HtmlEntities.h"

#include <QHash>

using namespace Qt::StringLiterals;

namespace platform {
namespace {

// The markup escapes and the typography that publishing tools write by name.
const QHash<QString, char32_t> &namedReferences()
{
    static const QHash<QString, char32_t> names = {
        {u"amp"_s, U'&'},         {u"lt"_s, U'<'},         {u"gt"_s, U'>'},         {u"quot"_s, U'"'},
        {u"apos"_s, U'\''},       {u"nbsp"_s, U'\u00A0'},  {u"ndash"_s, U'\u2013'}, {u"mdash"_s, U'\u2014'},
        {u"lsquo"_s, U'\u2018'},  {u"rsquo"_s, U'\u2019'}, {u"ldquo"_s, U'\u201C'}, {u"rdquo"_s, U'\u201D'},
        {u"hellip"_s, U'\u2026'}, {u"laquo"_s, U'\u00AB'}, {u"raquo"_s, U'\u00BB'}, {u"copy"_s, U'\u00A9'},
        {u"reg"_s, U'\u00AE'},    {u"trade"_s, U'\u2122'}, {u"euro"_s, U'\u20AC'},  {u"pound"_s, U'\u00A3'},
    };
    return names;
}

// The character a reference's name ("amp", "#39", "#x27") stands for; none for an unknown name
// or a number that is no character.
std::optional<char32_t> referencedCharacter(QStringView name)
{
    if (!name.startsWith(u'#')) {
        const auto found = namedReferences().constFind(name.toString());
        return found == namedReferences().cend() ? std::nullopt : std::optional(*found);
    }
    const bool hex = name.size() > 1 && (name[1] == u'x' || name[1] == u'X');
    const QStringView digits = name.mid(hex ? 2 : 1);
    bool ok = false;
    const uint code = digits.isEmpty() || !digits[0].isLetterOrNumber() ? 0 : digits.toUInt(&ok, hex ? 16 : 10);
    if (!ok || code == 0 || code > 0x10FFFF || QChar::isSurrogate(code))
        return std::nullopt;
    return char32_t(code);
}

// References are short: the longest known name, or "#x10FFFF".
constexpr qsizetype longestReference = 8;

} // namespace

QString decodedHtmlEntities(const QString &text)
{
    if (!text.contains(u'&'))
        return text;
    QString decoded;
    decoded.reserve(text.size());
    qsizetype from = 0;
    for (qsizetype amp = text.indexOf(u'&'); amp >= 0; amp = text.indexOf(u'&', amp + 1)) {
        const qsizetype semicolon = text.indexOf(u';', amp + 1);
        if (semicolon < 0 || semicolon - amp - 1 > longestReference)
            continue;
        const std::optional<char32_t> character =
            referencedCharacter(QStringView(text).mid(amp + 1, semicolon - amp - 1));
        if (!character)
            continue;
        decoded.append(QStringView(text).mid(from, amp - from));
        decoded.append(QString::fromUcs4(&*character, 1));
        from = semicolon + 1;
        amp = semicolon;
    }
    decoded.append(QStringView(text).mid(from));
    return decoded;
}

std::optional<QString> decodedHtmlEntities(const std::optional<QString> &text)
{
    return text ? std::optional(decodedHtmlEntities(*text)) : std::nullopt;
}

} // namespace platform
