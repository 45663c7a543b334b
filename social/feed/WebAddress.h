#pragma once

#include <QString>
#include <optional>

// The text when it is an http or https address, which alone a post may open, share or play; none
// otherwise ("javascript:", "file:", no address at all).
std::optional<QString> webAddress(const std::optional<QString> &text);
