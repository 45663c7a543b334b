/*
 * Scans the number at the start of a text in one pass and keeps it two ways: as the spelling in
 * text, which FloatTransform parses, and as digits, fractionDigits and exponent, from which Money
 * counts exact cents.
 */
#include "shop/models/DecimalText.h"

namespace {

bool isDigit(QChar character)
{
    return character >= u'0' && character <= u'9';
}

} // namespace

std::optional<DecimalText> DecimalText::scan(QStringView text)
{
    qsizetype at = 0;
    while (at < text.size() && text[at].isSpace())
        ++at;
    DecimalText number;
    // take copies the current character to text, and also to digits when intoDigits is set; the
    // point and the exponent's characters go to text only. Each call passes an ASCII character, so
    // narrowing to char loses nothing.
    const auto take = [&](bool intoDigits) {
        number.text += char(text[at].unicode());
        if (intoDigits)
            number.digits += char(text[at].unicode());
        ++at;
    };
    if (at < text.size() && (text[at] == u'+' || text[at] == u'-')) {
        number.negative = text[at] == u'-';
        if (number.negative)
            number.text += '-';
        ++at;
    }
    while (at < text.size() && isDigit(text[at]))
        take(true);
    if (at < text.size() && text[at] == u'.') {
        take(false);
        while (at < text.size() && isDigit(text[at])) {
            take(true);
            ++number.fractionDigits;
        }
    }
    // A sign or point with no digit, such as "-" or ".", is no number.
    if (number.digits.empty())
        return std::nullopt;

    // An exponent counts only when a digit follows its "e" and sign.
    qsizetype exponentEnd = at + 1;
    // In "3e-7", at sits on the "e" and exponentEnd moves past the "-" to the "7". In "3e" or
    // "3e-x" the test below fails, at stays on the "e", and the number ends as "3".
    if (exponentEnd < text.size() && (text[exponentEnd] == u'+' || text[exponentEnd] == u'-'))
        ++exponentEnd;
    if (at < text.size() && (text[at] == u'e' || text[at] == u'E') && exponentEnd < text.size()
        && isDigit(text[exponentEnd])) {
        const bool negativeExponent = text[at + 1] == u'-';
        while (at < exponentEnd)
            take(false);
        constexpr int exponentLimit = 100000;
        int exponent = 0;
        while (at < text.size() && isDigit(text[at])) {
            // Because exponent is clamped to 100000 first, exponent * 10 + 9 never overflows an
            // int. The digits themselves still go into text unclamped.
            exponent = std::min(exponentLimit, exponent * 10 + (text[at].unicode() - u'0'));
            take(false);
        }
        number.exponent = negativeExponent ? -exponent : exponent;
    }
    return number;
}
