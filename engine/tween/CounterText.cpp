/*
 * Formats an integer in decimal, optionally with a comma between groups of three digits.
 */
#include "engine/tween/CounterText.h"

namespace engine {

std::string CounterText(long long value, bool thousandsSeparators) {
    // Unsigned negation keeps the most negative value exact.
    auto magnitude = static_cast<unsigned long long>(value);
    if (value < 0) magnitude = 0ULL - magnitude;
    const std::string digits = std::to_string(magnitude);
    std::string text;
    text.reserve(digits.size() + digits.size() / 3 + 1);
    if (value < 0) text.push_back('-');
    for (size_t i = 0; i < digits.size(); ++i) {
        // Digits left, counting this one, decide the comma: 1234567 gets one at i = 1 and 4, while
        // i > 0 keeps 123 from starting with one.
        if (thousandsSeparators && i > 0 && (digits.size() - i) % 3 == 0) text.push_back(',');
        text.push_back(digits[i]);
    }
    return text;
}

}  // namespace engine
