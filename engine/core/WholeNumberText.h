#pragma once
// Whole numbers read from text that people type or content carries (command lines, labels,
// configuration values): the whole text must be the number, so "12abc" or "" is refused
// rather than read as 12 or 0. The floating-point counterpart is in FloatText.h.

#include <charconv>
#include <string_view>
#include <system_error>

namespace engine {

// The whole number the whole of `text` spells: an optional '-' and decimal digits, with no
// spaces or '+' in front. False, leaving `out` as it was, for anything else or a number out
// of the type's range.
template <class T>
bool ParseWholeNumber(std::string_view text, T& out) {
    const char* end = text.data() + text.size();
    T value{};
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || stop != end) return false;
    out = value;
    return true;
}

}  // namespace engine
