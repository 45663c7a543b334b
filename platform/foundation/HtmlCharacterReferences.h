#pragma once

#include <span>
#include <string_view>

namespace platform {

// One of HTML's named character references: the name written after "&" (with its ";" where the
// standard lists one; a few older names are also listed without it) and the one or two characters
// it stands for (the second is 0 for one).
struct NamedCharacterReference
{
    std::string_view name;
    char32_t first;
    char32_t second;
};

// Every named character reference of the HTML standard, sorted by name (byte order).
std::span<const NamedCharacterReference> namedCharacterReferences();

// What a numeric reference to 0x80 to 0x9F stands for, by the standard's table (the characters
// those bytes are in Windows-1252, or the code itself): index code - 0x80.
std::span<const char32_t, 32> c1CharacterReplacements();

} // namespace platform
