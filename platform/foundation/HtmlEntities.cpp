#include "platform/foundation/HtmlEntities.h"

#include "platform/foundation/HtmlCharacterReferences.h"

#include <algorithm>

namespace platform {
namespace {

enum class Context { Text, Attribute };

// A reference found at an "&": how many characters it takes, the "&" included, and what it stands
// for. Length 0: the "&" starts none.
struct Reference
{
    qsizetype length = 0;
    char32_t first = 0;
    char32_t second = 0;
};

// The value of an ASCII letter or digit as a digit of base 36; -1 for any other character.
int digitValue(QChar character)
{
    const char16_t code = character.unicode();
    if (code >= u'0' && code <= u'9')
        return code - u'0';
    const char16_t lower = code | 0x20;
    return lower >= u'a' && lower <= u'z' ? lower - u'a' + 10 : -1;
}

bool isAsciiAlphanumeric(QChar character)
{
    return digitValue(character) >= 0;
}

const NamedCharacterReference *namedReference(std::string_view name)
{
    const auto references = namedCharacterReferences();
    const auto found = std::lower_bound(references.begin(), references.end(), name,
                                        [](const NamedCharacterReference &reference, std::string_view wanted) {
                                            return reference.name < wanted;
                                        });
    return found != references.end() && found->name == name ? &*found : nullptr;
}

// The longest name the standard also lists without its ";".
std::size_t longestNameWithoutSemicolon()
{
    static const std::size_t longest = [] {
        std::size_t length = 0;
        for (const NamedCharacterReference &reference : namedCharacterReferences()) {
            if (!reference.name.ends_with(';'))
                length = std::max(length, reference.name.size());
        }
        return length;
    }();
    return longest;
}

// The longest name at text[at] ("&" excluded): the letters and digits there with the ";" after
// them, or else the longest start of them that is a name without its ";".
Reference namedReferenceAt(QStringView text, qsizetype at, Context context)
{
    // Longer than any name: what follows cannot be one with its ";", only an older name's start.
    constexpr qsizetype longestName = 32;
    char name[longestName + 1];
    qsizetype letters = 0;
    while (at + letters < text.size() && isAsciiAlphanumeric(text[at + letters])) {
        if (letters < longestName)
            name[letters] = char(text[at + letters].unicode());
        ++letters;
    }
    if (letters < longestName && at + letters < text.size() && text[at + letters] == u';') {
        name[letters] = ';';
        if (const NamedCharacterReference *found = namedReference(std::string_view(name, letters + 1)))
            return {letters + 2, found->first, found->second};
    }
    for (qsizetype length = std::min<qsizetype>(letters, longestNameWithoutSemicolon()); length > 0; --length) {
        const NamedCharacterReference *found = namedReference(std::string_view(name, length));
        if (!found)
            continue;
        const qsizetype end = at + length;
        if (context == Context::Attribute && end < text.size() && (text[end] == u'=' || isAsciiAlphanumeric(text[end])))
            return {};
        return {length + 1, found->first, found->second};
    }
    return {};
}

// The number at text[at] ("&#" excluded), decimal or after an "x" hexadecimal, with its ";" if
// there is one.
Reference numericReferenceAt(QStringView text, qsizetype at)
{
    const bool hex = at < text.size() && (text[at] == u'x' || text[at] == u'X');
    const int base = hex ? 16 : 10;
    qsizetype end = hex ? at + 1 : at;
    // Above the last character every number reads the same: no need to count on.
    constexpr char32_t beyond = 0x110000;
    char32_t code = 0;
    for (; end < text.size(); ++end) {
        const int digit = digitValue(text[end]);
        if (digit < 0 || digit >= base)
            break;
        code = std::min<char32_t>(code * base + char32_t(digit), beyond);
    }
    if (end == (hex ? at + 1 : at))
        return {};
    if (end < text.size() && text[end] == u';')
        ++end;
    if (code == 0 || code >= beyond || QChar::isSurrogate(code))
        code = QChar::ReplacementCharacter;
    else if (code >= 0x80 && code < 0xA0)
        code = c1CharacterReplacements()[code - 0x80];
    return {end - at + 2, code};
}

void appendCharacter(QString &text, char32_t character)
{
    if (QChar::requiresSurrogates(character)) {
        text.append(QChar(QChar::highSurrogate(character)));
        text.append(QChar(QChar::lowSurrogate(character)));
    } else {
        text.append(QChar(char16_t(character)));
    }
}

QString decoded(const QString &text, Context context)
{
    qsizetype amp = text.indexOf(u'&');
    if (amp < 0)
        return text;
    QString decoded;
    decoded.reserve(text.size());
    qsizetype from = 0;
    for (; amp >= 0; amp = text.indexOf(u'&', amp + 1)) {
        const qsizetype at = amp + 1;
        const Reference reference = at < text.size() && text[at] == u'#' ? numericReferenceAt(text, at + 1)
                                                                         : namedReferenceAt(text, at, context);
        if (reference.length == 0)
            continue;
        decoded.append(QStringView(text).mid(from, amp - from));
        appendCharacter(decoded, reference.first);
        if (reference.second)
            appendCharacter(decoded, reference.second);
        from = amp + reference.length;
        amp = from - 1;
    }
    decoded.append(QStringView(text).mid(from));
    return decoded;
}

} // namespace

QString decodedHtmlEntities(const QString &text)
{
    return decoded(text, Context::Text);
}

std::optional<QString> decodedHtmlEntities(const std::optional<QString> &text)
{
    return text ? std::optional(decodedHtmlEntities(*text)) : std::nullopt;
}

QString decodedHtmlAttribute(const QString &value)
{
    return decoded(value, Context::Attribute);
}

} // namespace platform
