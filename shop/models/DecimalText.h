#pragma once

#include <QStringView>
#include <optional>
#include <string>

// The decimal number at the start of a text, as the shop's amounts are read: white space skipped,
// then the longest run of [sign] digits [. digits] [e [sign] digits] with at least one digit
// before or after the point. ASCII digits only: no locale (a "," ends the number), no inf, nan
// or hex.
struct DecimalText
{
    bool negative = false;
    std::string digits;     // the digits before and after the point, without it
    int fractionDigits = 0; // how many of digits come after the point
    int exponent = 0;       // held within +-100000: any larger one already over- or underflows
    std::string text;       // the number as it stood, without a leading "+"

    // None when the text does not begin (after white space) with a number.
    static std::optional<DecimalText> scan(QStringView text);
};
